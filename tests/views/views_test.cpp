// The report window, the month view and its day window, driven through their controls offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "core/cycle.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "support/app_services_fixture.h"
#include "support/temp_dir.h"
#include "views/day_window.h"
#include "views/month_grid.h"
#include "views/month_window.h"
#include "views/report_window.h"
#include "views/view_tasks.h"
#include "widgets/message_dialog.h"
#include "widgets/row_picture.h"

namespace tickmind {
namespace {

using test::At;

class ViewsTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    void SetUp() override {
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
        ASSERT_TRUE(LoadShippedLanguage());
        m_manager.RenewBuiltInNames(m_language.BuiltInTypeNames());
        m_images.Rebuild(m_manager);
        test::Add(m_tasks, "Daily stand-up", At(2026, 12, 12, 12, 0), 1, 2, 1).Text = "Room 4\r\nbring notes";
        test::Add(m_tasks, "Call mum", At(2026, 12, 13, 18, 30), 0, -1, 0).Type = "Phone";
        test::Add(m_tasks, "Hourly", At(2026, 12, 16, 9, 0), 1, 1, 1).Stop = At(2026, 12, 16, 12, 0);
    }
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    TTaskTypeManager m_manager{m_language.BuiltInTypeNames()};
    TypeImages m_images{TICKMIND_RESOURCES};
    TaskList m_tasks;
};

void Generate(TTickmindReportForm& form) {
    form.btnGenerateClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Generating(); }, 10000));
}

TEST_F(ViewsTest, ReportOfNextWeekSavedAndShown) {
    auto owned = std::make_unique<TTickmindReportForm>(m_services, m_tasks, m_manager, m_images, nullptr);
    TTickmindReportForm& form = *owned;
    form.show();
    EXPECT_EQ(form.PeriodEnd() - form.PeriodStart(), 7.0); // one week by default
    auto* save = form.findChild<QToolButton*>(QStringLiteral("btnSave"));
    EXPECT_FALSE(save->isEnabled());
    Generate(form);
    // Seven daily rows after the start, the call, four hourly rows up to and at Stop.
    EXPECT_EQ(form.CurrentReport().RowCount(), 12u);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
              QStringLiteral("Tasks: 3, activations: 12."));
    EXPECT_TRUE(save->isEnabled());
    auto* list = form.findChild<QTableView*>(QStringLiteral("lvReport"));
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Daily stand-up"));
    EXPECT_EQ(list->model()->index(0, 1).data().toString().endsWith(QStringLiteral("(Sunday)")), true);
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), QStringLiteral("Room 4..."));

    test::TempDir out;
    form.SetFolderChooser([&](const QString&) { return QString::fromStdString(out.Path().string()); });
    MessageDialogSeam::SetNextAnswer(MrOk);
    form.findChild<QAction*>(QStringLiteral("mnuitmSaveRpt"))->trigger();
    EXPECT_TRUE(std::filesystem::exists(out.File("TickmindReport.html")));
    EXPECT_TRUE(std::filesystem::exists(out.File("TickmindReport.css")));
    EXPECT_EQ(test::ReadBytes(out.File("dot.bmp")).size(), 122u);
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_TRUE(MessageDialogSeam::LastRequest()->text.endsWith(QStringLiteral("TickmindReport.html")));
    EXPECT_EQ(m_settings.ReadSetting("Common\\Report", "SaveRecentDir", ""), out.Path().string());

    QString shown;
    form.SetOpener([&](const QString& path) { shown = path; });
    form.findChild<QAction*>(QStringLiteral("mnuitmShowRpt"))->trigger();
    ASSERT_FALSE(shown.isEmpty());
    const QString workFolder = QFileInfo(shown).absolutePath();
    EXPECT_EQ(QFileInfo(workFolder).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo::exists(workFolder + QStringLiteral("/dot.bmp")));
    owned.reset();
    EXPECT_FALSE(QFileInfo::exists(workFolder)); // the private folder goes with the window
}

// Each row shows the state picture of a cyclic or a single task beside its type's, as the main
// window's lists do.
TEST_F(ViewsTest, ReportRowsShowTheStatePictureBesideTheType) {
    TTickmindReportForm form(m_services, m_tasks, m_manager, m_images, nullptr);
    form.show();
    Generate(form);
    auto* list = form.findChild<QTableView*>(QStringLiteral("lvReport"));
    EXPECT_EQ(list->iconSize(), RowPictureSize);
    const auto shown = [&](int row) {
        return list->model()
            ->index(row, 0)
            .data(Qt::DecorationRole)
            .value<QIcon>()
            .pixmap(RowPictureSize)
            .toImage();
    };
    const auto expected = [&](int state, const std::string& type) {
        return RowPicture(QStringLiteral(TICKMIND_RESOURCES), state,
                          m_images.Icon(m_manager.ImageIndex(type)))
            .pixmap(RowPictureSize)
            .toImage();
    };
    int cyclicRow = -1, singleRow = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString name = list->model()->index(row, 0).data().toString();
        const bool single = name == QStringLiteral("Call mum");
        EXPECT_EQ(shown(row), expected(single ? 1 : 0, single ? "Phone" : "General")) << name.toStdString();
        (single ? singleRow : cyclicRow) = row;
    }
    ASSERT_GE(cyclicRow, 0);
    ASSERT_GE(singleRow, 0);
    // The state part tells them apart even for the same type.
    EXPECT_NE(expected(0, "General").copy(0, 0, 20, 16), expected(1, "General").copy(0, 0, 20, 16));
}

TEST_F(ViewsTest, ReportTypeSelection) {
    // Only "Phone" (built-in type 4) stored: the tasks of type General are not listed.
    m_settings.WriteSetting("Common\\Report", "MRTaskTypes",
                            "\x95"
                            "4\x95^");
    {
        TTickmindReportForm form(m_services, m_tasks, m_manager, m_images, nullptr);
        Generate(form);
        EXPECT_EQ(form.CurrentReport().RowCount(), 1u); // the call, type Phone
        EXPECT_EQ(m_settings.ReadSetting("Common\\Report", "MRTaskTypes", ""), "\x95"
                                                                               "4\x95^");
        // Nothing checked: message 2816 and the stored selection stays.
        for (QAction* a : form.findChild<QMenu*>(QStringLiteral("pmnuGenerate"))->actions())
            if (a->isCheckable()) a->setChecked(false);
        MessageDialogSeam::SetNextAnswer(MrOk);
        form.btnGenerateClick();
        ASSERT_TRUE(MessageDialogSeam::LastRequest());
        EXPECT_EQ(MessageDialogSeam::LastRequest()->text, QStringLiteral("Check at least one task type!"));
        EXPECT_EQ(m_settings.ReadSetting("Common\\Report", "MRTaskTypes", ""), "\x95"
                                                                               "4\x95^");
        EXPECT_EQ(form.CurrentReport().RowCount(), 1u);
    }
}

// Five years of a one-minute task pass the report's row limit: an error names the limit, the
// list stays empty and nothing can be saved; a month of it is listed.
TEST_F(ViewsTest, AReportPastTheRowLimitIsRefused) {
    TaskList tasks;
    test::Add(tasks, "Every minute", At(2026, 12, 1), 1, UnitMinute, 1);
    TTickmindReportForm form(m_services, tasks, m_manager, m_images, nullptr);
    form.SetPeriodStart(At(2026, 12, 1));
    auto* count = form.findChild<QSpinBox*>(QStringLiteral("spinStop_1"));
    auto* unit = form.findChild<QComboBox*>(QStringLiteral("cboxStop_2"));
    auto* save = form.findChild<QToolButton*>(QStringLiteral("btnSave"));
    auto* summary = form.findChild<QLabel*>(QStringLiteral("lblSummary"));
    unit->setCurrentIndex(UnitMonth);
    count->setValue(1);
    Generate(form);
    EXPECT_FALSE(form.CurrentReport().tooLarge);
    EXPECT_GT(form.CurrentReport().RowCount(), 44000u);
    EXPECT_TRUE(save->isEnabled());

    unit->setCurrentIndex(UnitYear);
    count->setValue(5);
    MessageDialogSeam::SetNextAnswer(MrOk);
    Generate(form);
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    const QString refused = MessageDialogSeam::LastRequest()->text;
    EXPECT_TRUE(refused.contains(QStringLiteral("too large"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QString::number(ReportRowLimit))) << refused.toStdString();
    EXPECT_EQ(summary->text(), refused);
    EXPECT_EQ(form.findChild<QTableView*>(QStringLiteral("lvReport"))->model()->rowCount(), 0);
    EXPECT_FALSE(save->isEnabled());
}

QColor PixelAt(const QImage& image, QPoint p) {
    return image.pixelColor(p);
}

TEST_F(ViewsTest, MonthViewCellsColoursAndDayWindow) {
    m_settings.WriteSetting("Common\\TasksByMonth", "MRTaskTypes",
                            "\x95"
                            "0\x95^");
    m_settings.WriteIntSetting("Common\\TasksByMonth", "CalendarColor", 9); // no such scheme: grey
    m_settings.WriteIntSetting("Common\\TasksByMonth", "AlphaBlend", 0);    // would hide it: opaque
    TTickmindMonthViewForm form(m_services, m_tasks, m_manager, m_images, nullptr);
    form.resize(700, 560);
    form.show();
    MonthGrid* grid = form.Grid();
    // Nothing lies over the month and year boxes: a click there reaches them.
    for (const char* name : {"cbokMonths", "spinedYear"}) {
        auto* box = form.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        QWidget* hit = form.childAt(box->geometry().center());
        EXPECT_TRUE(hit == box || box->isAncestorOf(hit)) << name;
    }
    // December 2026 starts on a Tuesday (column 1); the 12th is today, a Saturday.
    EXPECT_EQ(grid->Cell(2, 5), QStringLiteral("*12-12:00+4#0")); // a day's walk starts at its midnight
    EXPECT_EQ(grid->Cell(2, 6), QStringLiteral("13-12:00+4#0"));  // the call is a Phone task: not chosen
    EXPECT_EQ(grid->Cell(3, 2), QStringLiteral("16-12:00+4#0\n09:00+4#2."));
    EXPECT_EQ(grid->Cell(1, 0), QString());

    const QImage image = grid->grab().toImage();
    const QRect today = grid->CellRect(2, 5);
    EXPECT_EQ(PixelAt(image, today.topLeft()), QColor(0xff, 0x22, 0x22));
    EXPECT_EQ(PixelAt(image, today.bottomRight() - QPoint(2, 2)),
              QColor(0xff, 0xb0, 0xb2)); // a day with tasks
    const QRect outside = grid->CellRect(1, 0);
    EXPECT_EQ(PixelAt(image, outside.topLeft() + QPoint(2, 2)), QColor(0xf1, 0xef, 0xe2));
    const QRect sunday = grid->CellRect(2, 6);
    EXPECT_EQ(PixelAt(image, sunday.topLeft()), QColor(0xe6, 0xe6, 0xe6));
    EXPECT_EQ(PixelAt(image, sunday.bottomRight() - QPoint(2, 2)),
              QColor(0xff, 0xbd, 0xbf)); // Sunday with tasks

    // A click on the 16th opens its day window with the two tasks.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(3, 2).center());
    TTickmindQuasiTooltipForm* day = form.DayWindow();
    ASSERT_TRUE(day->isVisible());
    ASSERT_EQ(day->Records().size(), 2u);
    EXPECT_EQ(day->Records()[0].name, "Daily stand-up");
    EXPECT_EQ(day->Records()[0].firstLine, "Room 4...");
    EXPECT_TRUE(day->Records()[1].more);
    EXPECT_EQ(day->Opacity(), 255);
    day->DragTo(20);
    EXPECT_EQ(day->Opacity(), 255);
    day->DragTo(100);
    EXPECT_EQ(day->Opacity(), 130);
    QTest::keyClick(day, Qt::Key_Escape);
    EXPECT_FALSE(day->isVisible());
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\TasksByMonth", "AlphaBlend", 0), 130);

    // Nothing stored means nothing checked: no task is shown.
    m_settings.WriteSetting("Common\\TasksByMonth", "MRTaskTypes", "");
    TTickmindMonthViewForm empty(m_services, m_tasks, m_manager, m_images, nullptr);
    EXPECT_EQ(empty.Grid()->Cell(2, 6), QStringLiteral("13"));
}

TEST_F(ViewsTest, AMonthWithoutTickedTypesSaysHowToChooseThem) {
    m_settings.WriteIntSetting("Common\\TasksByMonth", "AlphaBlend", 0);
    Language polish;
    ASSERT_TRUE(polish.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/polski.lng"));
    Language older; // a file from before the line: the English text, and no warning task
    ASSERT_TRUE(older.LoadLanguageText(test::MakeLanguageText({{Wnd13, LineNoTypeChecked}})));
    struct Case {
        const char* what;
        Language& language;
        QString hint;
    };
    const Case cases[] = {
        {"english.lng", m_language, QString::fromStdString(*m_language.Line(Wnd13, LineNoTypeChecked))},
        {"polski.lng", polish, QString::fromStdString(*polish.Line(Wnd13, LineNoTypeChecked))},
        {"an older file", older, QString::fromLatin1(NoTypeCheckedText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_settings.WriteSetting("Common\\TasksByMonth", "MRTaskTypes", ""); // a first opening
        AppServices services = Services(c.language);
        bool warned = false;
        TTickmindMonthViewForm form(services, m_tasks, m_manager, m_images, nullptr,
                                    [&](std::string_view) { warned = true; });
        form.resize(700, 560);
        form.show();
        MonthGrid* grid = form.Grid();
        EXPECT_FALSE(warned);
        EXPECT_EQ(grid->Hint(), c.hint);
        // Just above the centred line of text, on its plate.
        const QPoint middle = grid->CellRect(1, 0).united(grid->CellRect(6, 6)).center() -
                              QPoint(0, grid->fontMetrics().height() / 2 + 3);
        const QColor plate = QColor::fromRgb(static_cast<QRgb>(CalendarSchemeOf(0).header));
        EXPECT_EQ(PixelAt(grid->grab().toImage(), middle), plate);

        // Ticking the types lets the calendar speak for itself; untick them and the line is back.
        auto* checkAll = form.findChild<QAction*>(QStringLiteral("mnuitmCheckAll"));
        ASSERT_NE(checkAll, nullptr);
        checkAll->trigger();
        EXPECT_EQ(grid->Hint(), QString());
        EXPECT_NE(PixelAt(grid->grab().toImage(), middle), plate);
        form.findChild<QAction*>(QStringLiteral("mnuitmInvChecking"))->trigger();
        EXPECT_EQ(grid->Hint(), c.hint);
        form.reject();
    }
}

} // namespace
} // namespace tickmind
