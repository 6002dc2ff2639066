#pragma once
// The task editor's "Command" group: a command line with a file button, the shutdown and import
// menu that make the two special values, "Try" and "run minimized". It shows a stored Command
// value and gives one back.
#include <QGroupBox>
#include <functional>
#include <string>

#include "core/task_values.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace tickmind {

struct AppServices;

class CommandBox final : public QGroupBox {
    Q_OBJECT
  public:
    // Asks for a file to open: start is a folder or a file path; empty when the user cancelled.
    using FileChooser =
        std::function<QString(const QString& title, const QString& start, const QString& filter)>;
    // "Try": the command line as stored and the state of "run minimized".
    using TryCommand = std::function<void(const std::string& command, bool runMinimized)>;

    CommandBox(AppServices& services, FileChooser chooseFile, TryCommand tryCommand,
               QWidget* parent = nullptr);

    void Load(const std::string& command, bool runMinimized);
    // The Command value the box holds, in its stored form.
    std::string Command() const;
    bool RunMinimized() const;
    // On OK: a plain command line with a path leaves its folder for the file button.
    void RememberFolder() const;

  private:
    enum class Shown { Plain, Shutdown, Import };
    Shown ShownForm() const;
    QAction* Item(const char* objectName) const;
    QString Text(const std::string& utf8) const { return QString::fromStdString(utf8); }
    void ShowShutdown();
    void ShowImport();

    void edCommandChange();
    void BrowseCommand();
    void ShutdownSelected(int tag);
    void MnuItmForceClick();
    void ImportMnuItmClick(int mode);
    void btnTryCmdClick();

    AppServices& m_s;
    FileChooser m_chooseFile;
    TryCommand m_tryCommand;
    ShutdownOrder m_shutdown;
    int m_importMode = 0;
    std::string m_importFile;
    std::string m_loadedCommand;

    QLineEdit* m_commandEdit = nullptr;
    QToolButton* m_browseButton = nullptr;
    QToolButton* m_shutdownButton = nullptr;
    QMenu* m_shutdownMenu = nullptr;
    QToolButton* m_tryButton = nullptr;
    QCheckBox* m_runMinimizedBox = nullptr;
};

} // namespace tickmind
