#pragma once
// The task editor's "Sound" group: the label naming the chosen sound, play, the sound menu
// (system sound, favourite, the PC-speaker melodies, a file) and "Play again and again". It
// shows a stored Sound value and gives one back.
#include <QGroupBox>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace tickmind {

struct AppServices;

class SoundPicker final : public QGroupBox {
    Q_OBJECT
  public:
    using FileChooser =
        std::function<QString(const QString& title, const QString& start, const QString& filter)>;

    SoundPicker(AppServices& services, FileChooser chooseFile, QWidget* parent = nullptr);

    // An empty value shows and stores the system sound.
    void Load(const std::string& sound, bool playAgain);
    void SetSound(const std::string& value);
    const std::string& Sound() const { return m_value; }
    bool PlayAgain() const;
    // Closing the editor stops what its play button started.
    void StopPlaying();

  private:
    QAction* Item(const char* objectName) const;
    void ChooseSoundFile();
    void PlaySound();

    AppServices& m_s;
    FileChooser m_chooseFile;
    std::string m_value;
    std::string m_favouriteSound;
    bool m_played = false;

    QLabel* m_soundLabel = nullptr;
    QToolButton* m_playButton = nullptr;
    QToolButton* m_soundButton = nullptr;
    QMenu* m_soundMenu = nullptr;
    QLabel* m_loopPicture = nullptr;
};

} // namespace tickmind
