/*
 * A fake player that records each requested sound as a text entry in played and counts Stop calls
 * instead of making any sound.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/sound_player.h"

namespace tickmind::test {

// Records what would be heard.
class FakeSoundPlayer final : public SoundPlayer {
  public:
    void PlaySystemSound() override { played.push_back("system"); }
    // With playable false, files are refused and nothing is recorded; otherwise the prefix tells
    // looped playback from single playback.
    bool PlayFile(const std::string& path, bool loop) override {
        if (!playable) return false;
        played.push_back((loop ? "loop:" : "file:") + path);
        return true;
    }
    void PlayMelody(int number) override { played.push_back("melody:" + std::to_string(number)); }
    void Stop() override { ++stops; }
    std::vector<std::string> played;
    int stops = 0;
    bool playable = true;
};

} // namespace tickmind::test
