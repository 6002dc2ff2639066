#include "desktop_sound_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>

namespace tickmind {

namespace {

// Enough of a file's start to hold the chunks before the sound data of any usual wave file.
constexpr qint64 WaveHeadBytes = 64 * 1024;

// QSoundEffect plays wave files only, and a cut-off one would keep its loader (and then the
// program) waiting, so anything else is refused before it is handed over.
bool IsPlayableWaveFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(WaveHeadBytes);
    return IsPlayableWave(std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
                          static_cast<std::uint64_t>(file.size()));
}

} // namespace

DesktopSoundPlayer::DesktopSoundPlayer(QObject* parent)
    : QObject(parent), m_fileEffect(new QSoundEffect(this)) {}

DesktopSoundPlayer::~DesktopSoundPlayer() {
    Stop();
}

void DesktopSoundPlayer::PlaySystemSound() {
    m_systemSound.Play(SoundEvent::Information);
}

bool DesktopSoundPlayer::PlayFile(const std::string& path, bool loop) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (name.isEmpty() || !IsPlayableWaveFile(name)) return false;
    Stop();
    // Dropping the source first makes the effect read the file again: the user may have
    // replaced it since it was last played.
    m_fileEffect->setSource(QUrl());
    m_fileEffect->setSource(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
    m_fileEffect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    m_fileEffect->play();
    return true;
}

void DesktopSoundPlayer::PlayMelody(int number) {
    Melody* melody = PreparedMelody(number);
    if (!melody) return;
    Stop();
    melody->effect->play();
}

void DesktopSoundPlayer::Stop() {
    m_fileEffect->stop();
    for (Melody& melody : m_melodies)
        if (melody.effect) melody.effect->stop();
}

DesktopSoundPlayer::Melody* DesktopSoundPlayer::PreparedMelody(int number) {
    if (number < 1 || number > MelodyCount) return nullptr;
    Melody& melody = m_melodies[static_cast<std::size_t>(number - 1)];
    if (melody.effect) return &melody;

    auto* file = new QTemporaryFile(this);
    file->setFileTemplate(QDir::tempPath() + QStringLiteral("/tickmind-melody-XXXXXX.wav"));
    const std::string wave = WavFile(SynthesizeMelody(number, MelodySampleRate), MelodySampleRate);
    if (!file->open() ||
        file->write(wave.data(), static_cast<qint64>(wave.size())) != static_cast<qint64>(wave.size()) ||
        !file->flush()) {
        delete file;
        return nullptr;
    }
    melody.file = file;
    melody.effect = new QSoundEffect(this);
    melody.effect->setSource(QUrl::fromLocalFile(file->fileName()));
    melody.effect->setLoopCount(1);
    return &melody;
}

} // namespace tickmind
