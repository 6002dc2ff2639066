/*
 * Routes a task's sound choice to the matching SoundPlayer call, shifting the stored melody index
 * and falling back to the system sound.
 */
#include "sound_player.h"

namespace tickmind {

void PlayChosenSound(SoundPlayer& player, const SoundChoice& sound) {
    switch (sound.kind) {
    case SoundChoice::System:
        player.PlaySystemSound();
        break;
    case SoundChoice::Melody:
        // A stored 0 plays melody 1.
        player.PlayMelody(sound.melody + 1); // the player counts from 1
        break;
    case SoundChoice::File:
        if (!player.PlayFile(sound.path, sound.loop)) player.PlaySystemSound();
        break;
    case SoundChoice::None:
        break;
    }
}

} // namespace tickmind
