#pragma once
#include <vector>

#include "platform/event_sound.h"

namespace tickmind::test {

// Records the sounds asked for instead of playing them.
class FakeEventSound final : public EventSound {
  public:
    void Play(SoundEvent event) override { played.push_back(event); }
    std::vector<SoundEvent> played;
};

} // namespace tickmind::test
