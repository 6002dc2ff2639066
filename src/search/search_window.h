#pragma once
// The search window: the search string with its history, the options and the task types, the
// hits listed as the worker finds them. The hits go into the main window's result list, which
// outlives the window; a double click chooses one and closes the window with OK.
#include <QIcon>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/apply_language.h"
#include "core/settings_store.h"
#include "core/task_file.h"
#include "search/search_history.h"
#include "search/search_results.h"
#include "widgets/animated_dialog.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tickmind {

struct AppServices;
class TSearchThr;
class TypeFilterMenu;

// The window's language lines (section wnd#11) and the controls they caption.
std::span<const LangBinding> SearchingFormLanguage();

// What the window needs to know of the task types.
struct SearchTypeSource {
    std::vector<std::string> builtInNames;             // the five current names (messages 3000 to 3004)
    std::vector<std::string> userTypes;                // types.dat in file order
    std::function<QIcon(int)> picture;                 // a small type picture by index (menu items)
    std::function<QIcon(const std::string&)> typeIcon; // a task type's picture (hit rows)
};

class TTickmindSearchingForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    TTickmindSearchingForm(AppServices& services, const TaskList& tasks, SearchResults& results,
                           SearchTypeSource types, QWidget* mainWindow, const LanguageWarning& warn = {});
    // Stops a running search first: the worker never outlives the window.
    ~TTickmindSearchingForm() override;

    bool Searching() const { return m_worker != nullptr && m_running; }
    // Waits until the running search has ended and its reports have arrived (for tests).
    void WaitForSearch();
    const SearchHistory& History() const { return m_history; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void btnSearchClick();
    void StartSearch();
    void StopSearch();
    void WorkerHit(int index);
    void WorkerFinished(bool stopped);
    void lvSearchDblClick();
    void OptionToggled(QCheckBox* changed, QCheckBox* other);
    void ReadSettings();
    void WriteSettings() const;
    void SetListColor(TColor color);
    void SetListFont(const TFontSpec* font);
    QIcon RowIcon(const SearchRecord& record);

    AppServices& m_s;
    const TaskList& m_tasks;
    SearchResults& m_results;
    SearchTypeSource m_types;
    SearchHistory m_history;

    QComboBox* m_searchBox = nullptr;
    QPushButton* m_searchButton = nullptr;
    QCheckBox* m_caseBox = nullptr;
    QCheckBox* m_namesBox = nullptr;
    QCheckBox* m_textsBox = nullptr;
    QCheckBox* m_trashBox = nullptr;
    QToolButton* m_typesButton = nullptr;
    QMenu* m_typesMenu = nullptr;
    TypeFilterMenu* m_typeFilter = nullptr;
    QTableWidget* m_hitList = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_closeButton = nullptr;

    std::unique_ptr<TSearchThr> m_worker;
    std::shared_ptr<const std::vector<SearchRecord>> m_records;
    int m_generation = 0;
    bool m_running = false;
    QString m_searchCaption;
    TColor m_listColor = clWindow;
    bool m_defaultFont = true;
    TFontSpec m_listFont;
    std::map<std::pair<std::string, bool>, QIcon> m_rowIcons;
};

} // namespace tickmind
