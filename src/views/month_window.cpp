/*
 * The month view dialog: a month combo box, a year spin box, a type filter button and a MonthGrid,
 * with size, type filter and colour scheme restored from settings. cbokMonthsChange is the single
 * refill path that month, year and filter changes all reach: it stores the filter, collects each
 * day's tasks, writes each day's cell text at its grid row and column and sets or clears the hint.
 * A click on a day reaches OpenDay, which reads that cell's text back, looks the tasks up by id
 * and shows the day window. done stores the window's bounds and PlaceWindow restores them.
 */
#include "month_window.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/settings_keys.h"
#include "core/text_encoding.h"
#include "core/values.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "views/day_window.h"
#include "views/month_cells.h"
#include "views/month_grid.h"
#include "widgets/app_services.h"
#include "widgets/type_filter_menu.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// The message whose text holds the seven weekday header names.
constexpr int MsgWeekdays = 2976;
// Object names of the scheme menu items, indexed by scheme tag; they match entries of Table so
// their captions can be translated.
constexpr const char* SchemeNames[CalendarSchemeCount] = {"mnuitmGrey", "mnuitmBrown", "mnuitmHeath",
                                                          "mnuitmGreen"};

// Each entry ties a language line to an object name and the property it sets; ApplyLanguage
// applies it in the constructor and MonthViewFormLanguage exposes it.
constexpr LangBinding Table[] = {
    {0, "TTickmindMonthViewForm", LangProp::Title}, {13, "btnTaskTypes", LangProp::Caption},
    {14, "btnTaskTypes", LangProp::Hint},           {15, "mnuitmCheckAll", LangProp::Caption},
    {16, "mnuitmInvChecking", LangProp::Caption},   {17, "StringGrid1", LangProp::Hint},
    {19, "mnuitmGrey", LangProp::Caption},          {20, "mnuitmBrown", LangProp::Caption},
    {21, "mnuitmHeath", LangProp::Caption},         {22, "mnuitmGreen", LangProp::Caption},
};

} // namespace

std::span<const LangBinding> MonthViewFormLanguage() {
    return Table;
}

TTickmindMonthViewForm::TTickmindMonthViewForm(AppServices& services, const TaskList& tasks,
                                               const TTaskTypeManager& types, const TypeImages& images,
                                               QWidget* mainWindow, const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_services(services), m_tasks(tasks), m_types(types),
      m_images(images) {
    setObjectName(QStringLiteral("TTickmindMonthViewForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Tasks by month"));
    setMinimumSize(400, 450);

    m_months = Named(new QComboBox(this), "cbokMonths");
    // Combo index m - 1 holds month m: its language line, or the locale's long month name when the
    // line is missing.
    for (int m = 1; m <= 12; ++m)
        m_months->addItem(LanguageLineOr(services.language, Wnd13, m,
                                         QLocale().monthName(m, QLocale::LongFormat).toUtf8().constData()));
    m_year = Named(new QSpinBox(this), "spinedYear");
    // The same range bounds the clamp of the current year below.
    m_year->setRange(1900, 2100);
    m_typesButton = Named(new QToolButton(this), "btnTaskTypes");
    m_typesButton->setText(QStringLiteral("Types:"));
    m_typesButton->setPopupMode(QToolButton::InstantPopup);
    m_typesMenu = Named(new QMenu(m_typesButton), "pmnuTypes");
    m_typesButton->setMenu(m_typesMenu);
    m_typeFilter = new TypeFilterMenu(m_typesMenu, this);
    m_grid = new MonthGrid(this);
    // The grid gets small type pictures; the day window gets big ones.
    m_grid->SetPicture([this](int index) { return m_images.Icon(index).pixmap(SmallTypeImageSize); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_calendarMenu = Named(new QMenu(this), "pmnuCalendar");
    auto* schemes = new QActionGroup(this);
    const char* designNames[CalendarSchemeCount] = {"Grey", "Brown", "Heath", "Green"};
    // Each action keeps its tag as data, so mnuitmColorClick can tick the one matching the scheme
    // shown; each lambda captures its own tag.
    for (int tag = 0; tag < CalendarSchemeCount; ++tag) {
        QAction* a = Named(m_calendarMenu->addAction(QLatin1String(designNames[tag])), SchemeNames[tag]);
        a->setCheckable(true);
        a->setData(tag);
        schemes->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] { mnuitmColorClick(tag); });
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_months);
    bar->addWidget(m_year);
    bar->addStretch(1);
    bar->addWidget(m_typesButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);

    // Set-up: placement, language, types, colours, this month, the day window.
    const SettingsStore& s = services.settings;
    const int width = Read(s, keys::MonthWindowWidth), height = Read(s, keys::MonthWindowHeight);
    // A stored size is used when positive, else 560 x 500, and neither side goes below the minimum
    // 400 x 450.
    resize(std::max(width > 0 ? width : 560, 400), std::max(height > 0 ? height : 500, 450));
    const BuiltInNames builtIn = services.language.BuiltInTypeNames();
    std::vector<std::string> userTypes;
    for (const TUserType& t : types.UserTypes())
        userTypes.push_back(t.name);
    // Built-in type names come first, then user types in the manager's order.
    m_typeFilter->BuildTypeFilterMenu({builtIn.begin(), builtIn.end()}, userTypes,
                                      [this](int index) { return m_images.Icon(index); });
    m_typeFilter->LoadTypeFilter(Read(s, keys::MonthTaskTypes), false);
    ApplyLanguage(this, Wnd13, Table, services.language, warn);
    const QLocale locale;
    // QLocale numbers days from 1 = Monday, so fallback index 0 is Monday, matching the
    // Monday-first header.
    std::array<std::string, 7> fallback;
    for (int d = 0; d < 7; ++d)
        fallback[static_cast<std::size_t>(d)] = locale.dayName(d + 1, QLocale::LongFormat).toStdString();
    m_grid->SetHeader(WeekdayHeaderNames(services.language.GetMessageText(MsgWeekdays), fallback));
    // A stored value that is no scheme shows grey but is not overwritten.
    mnuitmColorClick(Read(s, keys::CalendarColor));

    const auto now = DecomposeDateTime(services.clock.Now());
    // If the clock's time cannot be split, the view opens on January 2000.
    const int year = now ? std::clamp(now->year, 1900, 2100) : 2000;
    m_year->setValue(year);
    m_months->setCurrentIndex(now ? now->month - 1 : 0);
    // The change signals are connected only below, so the two setters above trigger nothing and
    // this call fills the grid once.
    cbokMonthsChange();
    FitDropDownWidth(m_months, 0);

    // The day window reports each opacity change through this callback, which stores it in
    // AlphaBlend.
    m_dayWindow = new TTickmindQuasiTooltipForm(
        this, [this](int opacity) { Write(m_services.settings, keys::AlphaBlend, opacity); });
    m_dayWindow->SetPicture([this](int index) { return m_images.Icon(index).pixmap(BigTypeImageSize); });
    m_dayWindow->hide();

    // Month, year and type filter changes all refill through the same method.
    connect(m_months, &QComboBox::currentIndexChanged, this, &TTickmindMonthViewForm::cbokMonthsChange);
    connect(m_year, &QSpinBox::valueChanged, this, &TTickmindMonthViewForm::cbokMonthsChange);
    connect(m_typeFilter, &TypeFilterMenu::selectionChanged, this, &TTickmindMonthViewForm::cbokMonthsChange);
    connect(m_grid, &MonthGrid::cellClicked, this, &TTickmindMonthViewForm::OpenDay);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_calendarMenu->popup(m_grid->mapToGlobal(at)); });
    m_setUp = true;
}

void TTickmindMonthViewForm::SetMonth(int year, int month) {
    // The blockers keep each setter from refilling on its own; the explicit call then refills
    // once. A month of 0 sets index -1, which refills nothing.
    const QSignalBlocker blockYear(m_year), blockMonth(m_months);
    m_year->setValue(year);
    m_months->setCurrentIndex(month - 1);
    cbokMonthsChange();
}

void TTickmindMonthViewForm::cbokMonthsChange() {
    const int year = m_year->value();
    const int month = m_months->currentIndex() + 1;
    // Guards against an empty combo selection (index -1).
    if (month < 1 || month > 12) return;
    // Stored once per refill; the value is the same for every day.
    Write(m_services.settings, keys::MonthTaskTypes, m_typeFilter->StoredTypeFilter());
    std::vector<std::vector<stTaskBrief_t>> days;
    const MonthLayout layout = MakeMonthLayout(year, month);
    // With no type ticked nothing is collected: every day gets an empty list, so cells show only
    // their numbers.
    if (m_typeFilter->AnyChecked()) {
        std::map<std::string, int> pictureOfType;
        days = CollectMonthTasks(m_tasks, year, month, m_typeFilter->CheckedTypeNames(), m_services.clock,
                                 [&](const std::string& type) {
                                     // try_emplace inserts a placeholder on first sight of a type,
                                     // so ImageIndex is asked once per type in each refill.
                                     auto [it, added] = pictureOfType.try_emplace(type, 0);
                                     if (added) it->second = m_types.ImageIndex(type);
                                     return it->second;
                                 });
    } else {
        days.resize(static_cast<std::size_t>(layout.days));
    }
    const auto today = DecomposeDateTime(m_services.clock.Now());
    std::array<std::array<QString, 7>, 7> cells;
    // Only the month's days are written; other cells stay empty and draw as plain background. For
    // a month whose day 1 is a Wednesday (column 2), day 31 lands at row (2 + 30) / 7 + 1 = 5,
    // column 32 % 7 = 4.
    for (int d = 1; d <= layout.days; ++d) {
        const bool isToday = today && today->year == year && today->month == month && today->day == d;
        cells[static_cast<std::size_t>(layout.Row(d))][static_cast<std::size_t>(layout.Column(d))] =
            QString::fromStdString(MonthCellText(d, isToday, days[static_cast<std::size_t>(d - 1)]));
    }
    m_grid->SetCells(cells);
    // The empty calendar tells why, as long as no type is ticked.
    m_grid->SetHint(m_typeFilter->AnyChecked()
                        ? QString()
                        : LanguageLineOr(m_services.language, Wnd13, LineNoTypeChecked, NoTypeCheckedText));
}

// The scheme shown falls back to grey, the matching action is ticked, and only a valid tag is
// stored.
void TTickmindMonthViewForm::mnuitmColorClick(int tag) {
    // A stored value without a scheme gets the grey one: all eleven colours black is unreadable.
    const int shown = IsCalendarScheme(tag) ? tag : 0;
    m_grid->SetScheme(CalendarSchemeOf(shown));
    for (QAction* a : m_calendarMenu->actions())
        a->setChecked(a->data().toInt() == shown);
    if (IsCalendarScheme(tag)) Write(m_services.settings, keys::CalendarColor, tag);
}

// The records are rebuilt from the cell text, so the day window lists exactly what the grid shows.
void TTickmindMonthViewForm::OpenDay(int row, int column, QPoint at) {
    const CellParts parts = ParseMonthCell(m_grid->Cell(row, column).toStdString());
    if (!parts.hasTasks) return;
    std::vector<stTaskBrief_t> records;
    for (const CellLine& line : parts.lines) {
        stTaskBrief_t r;
        r.id = line.id;
        r.picture = line.picture;
        r.time = line.time;
        r.more = line.more;
        // Negative ids are not looked up; a line whose task is not found keeps an empty name and
        // first line.
        if (const TTask* task = line.id >= 0 ? m_tasks.FindTask(line.id) : nullptr) {
            r.name = DisplayText(task->Name);
            r.firstLine = DisplayText(TextSummary(*task));
        }
        records.push_back(std::move(r));
    }
    // The day number falls back to 1 when unreadable and is clamped to 1..31 before building the
    // date for the title.
    const int day = ReadInteger(parts.dayText, 1);
    const QDate date(m_year->value(), m_months->currentIndex() + 1, std::clamp(day, 1, 31));
    const QString title = QLocale::system().toString(date, QLocale::LongFormat);
    // The window opens at the click's screen position with the stored opacity.
    m_dayWindow->ShowDay(title, std::move(records), m_grid->mapToGlobal(at),
                         Read(m_services.settings, keys::AlphaBlend));
}

void TTickmindMonthViewForm::done(int result) {
    const SettingsStore& s = m_services.settings;
    // State 2 marks a maximised window; PlaceWindow reads the same value.
    Write(s, keys::MonthWindowState, isMaximized() ? 2 : 0);
    Write(s, keys::MonthWindowLeft, x());
    Write(s, keys::MonthWindowTop, y());
    Write(s, keys::MonthWindowWidth, width());
    Write(s, keys::MonthWindowHeight, height());
    // The day window is closed with the dialog so it does not outlive it.
    if (m_dayWindow->isVisible()) m_dayWindow->close();
    AnimatedDialog::done(result);
}

void TTickmindMonthViewForm::PlaceWindow() {
    const SettingsStore& s = m_services.settings;
    // A positive stored width means bounds were stored; the size was already applied in the
    // constructor, so only the position is restored here.
    if (Read(s, keys::MonthWindowState) == 2) {
        showMaximized();
    } else if (Read(s, keys::MonthWindowWidth) > 0) {
        // Stored bounds, unless they lie off every screen.
        const QRect stored(Read(s, keys::MonthWindowLeft), Read(s, keys::MonthWindowTop), width(), height());
        // The stored rectangle's centre must lie on some screen, else the base class places the
        // window.
        if (QGuiApplication::screenAt(stored.center()))
            move(stored.topLeft());
        else
            AnimatedDialog::PlaceWindow();
    } else {
        AnimatedDialog::PlaceWindow();
    }
}

} // namespace tickmind
