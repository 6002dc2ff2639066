#pragma once
// The activation report window: a period, the types to list, the rows of every activation, and
// the page saved into a folder or shown in the browser.
#include <QIcon>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <span>

#include "config/apply_language.h"
#include "core/task_file.h"
#include "views/report_rows.h"
#include "widgets/animated_dialog.h"
#include "widgets/list_look_menu.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QComboBox;
class QTableView;
class QTemporaryDir;
class QThread;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace tickmind {

class CountSpinBox;
struct AppServices;
class PeriodBox;
class ReportModel;
class TTaskTypeManager;
class TypeFilterMenu;
class TypeImages;

std::span<const LangBinding> ReportFormLanguage();

class TTickmindReportForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    TTickmindReportForm(AppServices& services, const TaskList& tasks, const TTaskTypeManager& types,
                        const TypeImages& images, QWidget* mainWindow, const LanguageWarning& warn = {});
    ~TTickmindReportForm() override;

    TDateTime PeriodStart() const;
    TDateTime PeriodEnd() const;
    void SetPeriodStart(TDateTime start);
    const Report& CurrentReport() const;
    bool Generating() const { return m_worker != nullptr; }

    // Writes the three files into folder; the saved page's path, or empty after message 2810.
    QString SaveReportFiles(const QString& folder);
    // Writes the page into the window's private folder and opens it; false when it failed.
    bool ShowReport();
    // How pages are opened (the desktop's browser unless a test says otherwise).
    void SetOpener(std::function<void(const QString& path)> open) { m_open = std::move(open); }
    // Where the folder picker's answer comes from (a test gives one).
    void SetFolderChooser(std::function<QString(const QString& start)> choose) {
        m_chooseFolder = std::move(choose);
    }

    void btnGenerateClick();
    void done(int result) override;

  Q_SIGNALS:
    void generated();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void SaveRptClick();
    void ShowRptClick();
    void SaveAndShowRptClick();
    void PeriodChanged();
    void EndEdited();
    void EndLeft();
    void GenerationDone();
    void UpdateButtons();
    void ShowError(int message);
    QString ReportTooLargeMessage() const;
    void FitOtherColumn();
    void ListMenu(const QPoint& at);
    QString PagePath(const QString& folder) const;
    std::string PageBytes() const;
    std::string DatePattern() const;
    // A row's state picture beside its type picture, made once per pair.
    QIcon RowIcon(int picture, int state);

    AppServices& m_services;
    const TaskList& m_tasks;
    const TTaskTypeManager& m_types;
    const TypeImages& m_images;
    std::map<std::pair<int, int>, QIcon> m_rowIcons;
    bool m_updatingEnd = false;
    bool m_endByHand = false;
    TDateTime m_generatedAt = 0;
    TDateTime m_reportFrom = 0, m_reportTo = 0;
    std::unique_ptr<QTemporaryDir> m_workDir;
    std::function<void(const QString&)> m_open;
    std::function<QString(const QString&)> m_chooseFolder;

    // The generation running on a worker thread over a copy of the tasks.
    QThread* m_worker = nullptr;
    std::atomic<int> m_progress{0};
    std::atomic<bool> m_cancel{false};
    std::shared_ptr<Report> m_pending;

    QGroupBox* m_fromBox = nullptr;
    QDateEdit* m_startDate = nullptr;
    QTimeEdit* m_startTime = nullptr;
    QGroupBox* m_toBox = nullptr;
    CountSpinBox* m_count = nullptr;
    QComboBox* m_unit = nullptr;
    QDateEdit* m_stopDate = nullptr;
    QTimeEdit* m_stopTime = nullptr;
    QToolButton* m_generateButton = nullptr;
    QMenu* m_generateMenu = nullptr;
    QToolButton* m_saveButton = nullptr;
    QMenu* m_saveMenu = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTableView* m_list = nullptr;
    QMenu* m_listMenu = nullptr;
    ListLookMenu m_look{};
    QLabel* m_summary = nullptr;
    QWidget* m_summaryPanel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    ReportModel* m_model = nullptr;
    PeriodBox* m_period = nullptr;
    TypeFilterMenu* m_typeFilter = nullptr;
};

} // namespace tickmind
