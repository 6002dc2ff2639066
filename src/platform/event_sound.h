#pragma once
// Short system sounds for message dialogs (information, warning, error, question).
namespace tickmind {

enum class SoundEvent { Information, Warning, Error, Question, Default };

class EventSound {
  public:
    virtual ~EventSound() = default;
    virtual void Play(SoundEvent event) = 0;
};

// libcanberra's desktop event sounds; the plain beep where no sound theme answers. Without a
// sound device nothing is heard and nothing fails.
class DesktopEventSound final : public EventSound {
  public:
    DesktopEventSound();
    ~DesktopEventSound() override;
    DesktopEventSound(const DesktopEventSound&) = delete;
    DesktopEventSound& operator=(const DesktopEventSound&) = delete;
    void Play(SoundEvent event) override;

  private:
    struct Impl;
    Impl* m_impl;
};

} // namespace tickmind
