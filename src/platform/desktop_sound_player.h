#pragma once
// The desktop's sound output for firing tasks: libcanberra for the system sound, Qt Multimedia
// for wave files and the synthesized melodies. Without a sound device everything stays silent.
#include <QObject>
#include <array>

#include "platform/event_sound.h"
#include "platform/melodies.h"
#include "platform/sound_player.h"

class QSoundEffect;
class QTemporaryFile;

namespace tickmind {

class DesktopSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
  public:
    explicit DesktopSoundPlayer(QObject* parent = nullptr);
    ~DesktopSoundPlayer() override;

    void PlaySystemSound() override;
    // Accepts a readable, complete PCM wave file (8 or 16 bits). Decoding goes on in the
    // background; a file the decoder still rejects is simply not heard.
    bool PlayFile(const std::string& path, bool loop) override;
    void PlayMelody(int number) override;
    void Stop() override;

  private:
    struct Melody {
        QTemporaryFile* file = nullptr;
        QSoundEffect* effect = nullptr;
    };
    // The melody's wave file and player, made on its first use and kept for the next ones.
    Melody* PreparedMelody(int number);

    DesktopEventSound m_systemSound;
    QSoundEffect* m_fileEffect = nullptr;
    std::array<Melody, MelodyCount> m_melodies;
};

} // namespace tickmind
