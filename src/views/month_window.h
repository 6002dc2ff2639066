#pragma once
// The month view: a calendar of one month with each day's tasks of the chosen types, and the
// day window a click on a day opens.
#include <span>

#include "config/apply_language.h"
#include "core/task_file.h"
#include "widgets/animated_dialog.h"

class QComboBox;
class QMenu;
class QSpinBox;
class QToolButton;

namespace tickmind {

struct AppServices;
class MonthGrid;
class TTaskTypeManager;
class TTickmindQuasiTooltipForm;
class TypeFilterMenu;
class TypeImages;

std::span<const LangBinding> MonthViewFormLanguage();

// The calendar's line while no task type is ticked (the English text for an older file).
inline constexpr int LineNoTypeChecked = 23;
inline constexpr const char* NoTypeCheckedText =
    "No task type is ticked: choose the types to show with the Types button.";

class TTickmindMonthViewForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    TTickmindMonthViewForm(AppServices& services, const TaskList& tasks, const TTaskTypeManager& types,
                           const TypeImages& images, QWidget* mainWindow, const LanguageWarning& warn = {});

    void SetMonth(int year, int month); // refills
    void cbokMonthsChange();
    void mnuitmColorClick(int tag);
    MonthGrid* Grid() const { return m_grid; }
    TTickmindQuasiTooltipForm* DayWindow() const { return m_dayWindow; }
    // Opens the day window of a grid cell as a left click there does.
    void OpenDay(int row, int column, QPoint at);

    void done(int result) override;

  protected:
    void PlaceWindow() override;

  private:
    AppServices& m_services;
    const TaskList& m_tasks;
    const TTaskTypeManager& m_types;
    const TypeImages& m_images;
    bool m_setUp = false;

    QComboBox* m_months = nullptr;
    QSpinBox* m_year = nullptr;
    QToolButton* m_typesButton = nullptr;
    QMenu* m_typesMenu = nullptr;
    QMenu* m_calendarMenu = nullptr;
    MonthGrid* m_grid = nullptr;
    TypeFilterMenu* m_typeFilter = nullptr;
    TTickmindQuasiTooltipForm* m_dayWindow = nullptr;
};

} // namespace tickmind
