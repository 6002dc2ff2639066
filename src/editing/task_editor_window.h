#pragma once
// The task editor: the modal dialog in which the user creates or changes a task. It works on a
// copy of the task; OK checks and writes the copy back (or leaves it for the caller to add),
// Cancel throws it away.
#include <functional>
#include <memory>
#include <span>

#include "config/apply_language.h"
#include "core/task.h"
#include "editing/cycle_choice.h"
#include "editing/name_history.h"
#include "reminders/command_line.h"
#include "widgets/animated_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

namespace tickmind {

struct AppServices;
class CommandBox;
class CountSpinBox;
class OptionalDateEdit;
class SoundPicker;
class TTaskTypeManager;
class TypeImages;

// The window's language lines (section wnd#06) and the controls they caption.
std::span<const LangBinding> AddFormLanguage();

// The name history's order: the collation of the language in use, without regard to case.
NameHistory::Order CollatedNameOrder(std::string_view languageName);

class TTickmindAddForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    // Runs a command at once for "Try" (the command runner in the program).
    using TryCommand = std::function<void(const CommandJob& job)>;
    // Asks for a file to open: start is a folder or a file path; empty when the user cancelled.
    using FileChooser =
        std::function<QString(const QString& title, const QString& start, const QString& filter)>;
    // Opens the cycle editor on the values; false when it was cancelled.
    using CycleEditor = std::function<bool(CycleValues& values)>;

    TTickmindAddForm(AppServices& services, const TTaskTypeManager& types, const TypeImages& images,
                     QWidget* mainWindow, TryCommand tryCommand, const LanguageWarning& warn = {});
    ~TTickmindAddForm() override;

    // Once, before showing: nullptr prepares a new task; a task with ID -1000 a new task prefilled
    // from it (start and stop stay the new task's); any other task is changed.
    void LoadTask(TTask* task);

    // The edited values; for a new task the caller copies them out after OK.
    const TTask& WorkingTask() const { return *m_working; }
    TTask* OriginalTask() const { return m_original; }
    const CycleValues& Cycle() const { return m_cycle; }

    // Replacements for tests: the file dialogs and the cycle editor.
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void SetCycleEditor(CycleEditor editor) { m_cycleEditor = std::move(editor); }

    void btnOKClick();
    void reject() override;
    void done(int result) override;

    QAction* Item(const char* objectName) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void CreateMenus();
    void FormCreate(const LanguageWarning& warn);
    void RebuildItems();
    void ConnectControls();

    void ApplyStartDefault();
    void ApplyStopDefault();
    void CompareStartEndDateTime();
    void dtEndDateClick(bool checked);
    void SetStopDateEnabled(bool enabled);
    static void SetPickers(TDateTime value, QDateEdit* date, QTimeEdit* time);
    static TDateTime PickedTime(const QDateEdit* date, const QTimeEdit* time);

    void spinToHotChange();
    void cboxToHotChange();
    void ShowHot(int count, int unit);

    void QuickCycleClick(QuickCycle item);
    void NoCycleClick();
    void NoWeekendClick();
    void ConfirmClick();
    void SetCycleClick();
    void RefreshCycleLabel();

    void TryCommandLine(const std::string& command, bool runMinimized);

    // The task's bytes when the control still shows them unchanged, else the control's text.
    std::string Kept(const std::string& loaded, const QString& shown) const;
    bool StoreControls();
    QString Message(int number) const;
    QString ChooseFile(const QString& title, const QString& start, const QString& filter);

    AppServices& m_s;
    const TTaskTypeManager& m_types;
    const TypeImages& m_images;
    TryCommand m_tryCommand;
    FileChooser m_chooseFile;
    CycleEditor m_cycleEditor;
    LanguageWarning m_warn;

    std::unique_ptr<TTask> m_working;
    TTask* m_original = nullptr;
    CycleValues m_cycle;
    CommandBox* m_commandBox = nullptr;
    SoundPicker* m_soundPicker = nullptr;
    double m_defaultPeriod = 0;
    double m_defaultStartAddition = 0;
    NameHistory m_names;
    std::string m_loadedName;
    std::string m_loadedText;
    bool m_loading = false;

    // The controls; their objectNames are the design's names the language tables use.
    QGroupBox* m_mainGroup = nullptr;
    QComboBox* m_nameBox = nullptr;
    QPlainTextEdit* m_textEdit = nullptr;
    QComboBox* m_typeBox = nullptr;
    QCheckBox* m_noWindowBox = nullptr;
    QCheckBox* m_minimizeOthersBox = nullptr;
    QGroupBox* m_startGroup = nullptr;
    QDateEdit* m_startDate = nullptr;
    QTimeEdit* m_startTime = nullptr;
    QCheckBox* m_dontRemindBox = nullptr;
    QGroupBox* m_endGroup = nullptr;
    OptionalDateEdit* m_endDate = nullptr;
    QTimeEdit* m_endTime = nullptr;
    QGroupBox* m_toHotGroup = nullptr;
    CountSpinBox* m_toHotCount = nullptr;
    QComboBox* m_toHotUnit = nullptr;
    QGroupBox* m_cycleGroup = nullptr;
    QLabel* m_cycleLabel = nullptr;
    QToolButton* m_cycleButton = nullptr;
    QMenu* m_cycleMenu = nullptr;
    // The command and sound groups are widgets of their own.
    QGroupBox* m_commandGroup = nullptr;
    QGroupBox* m_smsGroup = nullptr;
    QCheckBox* m_sendSmsBox = nullptr;
    QSpinBox* m_smsWait = nullptr;
    QGroupBox* m_soundGroup = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace tickmind
