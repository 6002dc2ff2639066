#pragma once
// The sounds of a firing task: the system sound, a sound file (once or looping until the
// reminder is answered) and the PC-speaker melodies, which the program synthesizes itself.
#include <string>

#include "core/task_values.h"

namespace tickmind {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // The system's information sound; it does not interrupt a sound that is playing.
    virtual void PlaySystemSound() = 0;
    // False when the file cannot be played (missing, unreadable, not audio).
    virtual bool PlayFile(const std::string& path, bool loop) = 0;
    // Melody 1 to 13; any other number plays nothing.
    virtual void PlayMelody(int number) = 0;
    // Stops a file or melody that is playing.
    virtual void Stop() = 0;
};

// Plays what a task's sound value chose; a file that will not play gives the system sound.
void PlayChosenSound(SoundPlayer& player, const SoundChoice& sound);

} // namespace tickmind
