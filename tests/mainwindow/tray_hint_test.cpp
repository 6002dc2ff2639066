/*
 * Tests the hint popup, the filter that sends tooltip events to it, the tray icon animator and the
 * tray menu, each on real widgets. TZumaHint splits its text at a three-bullet marker into a title
 * and a body, then sizes and paints itself from a picture strip, a title band and the wrapped
 * body. HintFilter catches ToolTip help events on a watched widget, or on the whole application,
 * and shows them in that hint; a provider or a switch can change what it shows. TrayAnimator
 * alternates the program and alert icons and emits BalloonShown according to TraySignalOptions.
 * TrayMenu paints a side band to the left of its items.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTest>
#include <ostream>

#include "mainwindow/hint_window.h"
#include "mainwindow/tray_signal.h"

namespace tickmind {
namespace {

// The title/body separator is three U+2022 bullets in a row; a run of only two, as in the second
// ShowHint below, is ordinary body text.
const QString Marker(3, QChar(0x2022));

// A solid red 16×16 picture. Its 16 pixels are the 16 in the size expectations below, and its red
// is what the paint test samples.
QPixmap RedPicture() {
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return p;
}

// --- Hint window ---------------------------------------------------------------------------

TEST(HintWindow, TitleBeforeTheMarkerBodyAfterIt) {
    TZumaHint hint(RedPicture());
    // Text before the marker becomes the title, with its newline kept; text after it becomes the
    // body. The ampersand stays a literal character.
    hint.ShowHint(QPoint(50, 50),
                  QStringLiteral("General\nTime left: 1 day(s)") + Marker + QStringLiteral("A & B"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.Title(), QStringLiteral("General\nTime left: 1 day(s)"));
    EXPECT_EQ(hint.Body(), QStringLiteral("A & B"));

    // This text has no full marker, so all of it is body, and the title left by the previous call
    // is cleared.
    hint.ShowHint(QPoint(50, 50), QStringLiteral("Only \u2022\u2022 body"));
    EXPECT_TRUE(hint.Title().isEmpty());
    EXPECT_EQ(hint.Body(), QStringLiteral("Only \u2022\u2022 body"));

    // The marker as three raw 0x95 characters, as old texts carry it.
    hint.ShowHint(QPoint(50, 50), QStringLiteral("T\u0095\u0095\u0095B"));
    EXPECT_EQ(hint.Title(), QStringLiteral("T"));
    EXPECT_EQ(hint.Body(), QStringLiteral("B"));
    hint.HideHint();
    EXPECT_FALSE(hint.isVisible());
}

// Pins the layout arithmetic: a picture widens the hint by a fixed amount, a title adds height and
// width, and SetMaxTextWidth caps the text column so that long bodies wrap.
TEST(HintWindow, SizeMakesRoomForStripTitleAndWrapping) {
    TZumaHint withPicture(RedPicture());
    TZumaHint plain;
    const QString text = QStringLiteral("Short");
    // The same text with and without a picture. The difference is the picture's 16 pixels plus 8;
    // for example, a plain width of 40 must become 64.
    EXPECT_EQ(withPicture.CalcHintSize(text).width() - plain.CalcHintSize(text).width(), 16 + 8);
    // A one-line body is lower than the picture: the picture sets the height.
    EXPECT_EQ(withPicture.CalcHintSize(text).height(), 16 + 8);

    const QSize titled =
        withPicture.CalcHintSize(QStringLiteral("A much longer title than the body") + Marker + text);
    // A title must add about another line. With a plain one-line height of 20, the titled hint
    // must be taller than 38.
    EXPECT_GT(titled.height(), plain.CalcHintSize(text).height() * 2 - 2);
    EXPECT_GT(titled.width(), withPicture.CalcHintSize(text).width());

    withPicture.SetMaxTextWidth(200);
    const QSize wrapped = withPicture.CalcHintSize(QStringLiteral("word ").repeated(60));
    // The upper bound is 200 + 6 + 16 + 8 = 230: the text cap, 6 further pixels, and the picture's
    // 16 plus 8.
    EXPECT_LE(wrapped.width(), 200 + 6 + 16 + 8);
    // Sixty repetitions of "word " have to wrap inside the 200-pixel cap, so the body takes more
    // than three font lines.
    EXPECT_GT(wrapped.height(), 3 * QFontMetrics(withPicture.font()).height());
}

TEST(HintWindow, PaintsStripPictureAndTitleBand) {
    TZumaHint hint(RedPicture());
    hint.ShowHint(QPoint(10, 10), QStringLiteral("Title") + Marker + QStringLiteral("Body line"));
    const QImage image = hint.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // At (11, 11) the sample lies inside the 16×16 picture drawn from (3, 3), so it must be pure
    // red.
    EXPECT_EQ(image.pixelColor(3 + 8, 3 + 8), QColor(Qt::red));            // the picture at (3, 3)
    // Near the bottom-left corner, below the picture, the strip is white.
    EXPECT_EQ(image.pixelColor(2, image.height() - 3), QColor(Qt::white)); // the strip under it
    // At x = 26, just right of the picture column, on row 2, the sample must have the title band's
    // colour.
    EXPECT_EQ(image.pixelColor(16 + 10, 2), QColor(0xFF, 0xF2, 0xF2));     // the title band's left end
    hint.HideHint();
}

// --- Hint filter ---------------------------------------------------------------------------

class HintFilterTest : public ::testing::Test {
  protected:
    // Both rows carry the marker in their tooltip role, so each yields a title and a body. The
    // 200×200 view leaves empty space below the rows. Only the viewport is watched, because an
    // item view receives its help events there.
    void SetUp() override {
        for (const char* tip : {"One\u2022\u2022\u2022first row", "Two\u2022\u2022\u2022second row"}) {
            auto* item = new QStandardItem(QStringLiteral("row"));
            item->setData(QString::fromUtf8(tip), Qt::ToolTipRole);
            model.appendRow(item);
        }
        view.setModel(&model);
        view.resize(200, 200);
        view.show();
        filter.Watch(view.viewport());
    }

    // Builds a ToolTip help event with a local position and its global counterpart, and delivers
    // it synchronously. It returns what the receiver's event handling returned.
    bool SendToolTip(QWidget* w, const QPoint& pos) {
        QHelpEvent event(QEvent::ToolTip, pos, w->mapToGlobal(pos));
        return QApplication::sendEvent(w, &event);
    }
    QPoint RowCenter(int row) const { return view.visualRect(model.index(row, 0)).center(); }

    QStandardItemModel model;
    QListView view;
    TZumaHint hint{RedPicture()};
    // Declared after the hint, so the filter is destroyed before the hint it points to.
    HintFilter filter{&hint};
};

TEST_F(HintFilterTest, ShowsTheRowsTooltipAndHidesOnAnotherRow) {
    EXPECT_TRUE(SendToolTip(view.viewport(), RowCenter(0)));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.Title(), QStringLiteral("One"));
    EXPECT_EQ(hint.Body(), QStringLiteral("first row"));

    // Moving the mouse onto a different row must hide the open hint, so that no hint for the
    // previous row is left showing.
    QMouseEvent move(QEvent::MouseMove, RowCenter(1), view.viewport()->mapToGlobal(RowCenter(1)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    EXPECT_FALSE(hint.isVisible());

    EXPECT_TRUE(SendToolTip(view.viewport(), RowCenter(1)));
    EXPECT_EQ(hint.Body(), QStringLiteral("second row"));
    // Below the last row there is no hint, and no plain tooltip either.
    EXPECT_TRUE(SendToolTip(view.viewport(), QPoint(100, 190)));
    EXPECT_FALSE(hint.isVisible());
}

TEST_F(HintFilterTest, ProviderAndSwitchDecide) {
    // Watching the same viewport again with a provider makes the provider's text win over the
    // row's tooltip role. That text has no marker, so all of it is body.
    filter.Watch(view.viewport(), [](const QPoint&) { return QStringLiteral("from the provider"); });
    EXPECT_TRUE(SendToolTip(view.viewport(), RowCenter(0)));
    EXPECT_EQ(hint.Body(), QStringLiteral("from the provider"));
    hint.HideHint();
    // With the filter switched off, the event is left to Qt's own tooltip handling. The result of
    // sendEvent is therefore not checked, only that the hint stays hidden.
    filter.SetEnabled(false);
    SendToolTip(view.viewport(), RowCenter(0));
    EXPECT_FALSE(hint.isVisible());
}

// WatchApplication covers widgets that were never watched one by one: a plain button's tooltip
// shows in the hint, and a click on the button hides it.
TEST(HintFilter, ApplicationWideShowsWidgetTooltips) {
    TZumaHint hint;
    HintFilter filter(&hint);
    filter.WatchApplication();
    QPushButton button(QStringLiteral("Save"));
    button.setToolTip(QStringLiteral("Save & quit"));
    button.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(3, 3), button.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&button, &event);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.Body(), QStringLiteral("Save & quit"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(hint.isVisible());
}

// --- Tray signal -----------------------------------------------------------------------------

class TrayAnimatorTest : public ::testing::Test {
  protected:
    // TICKMIND_RESOURCES is a path given at build time. The two icon files must yield different
    // cache keys, which the first test asserts before it relies on Shows.
    const QString icons = QStringLiteral(TICKMIND_RESOURCES "/icons/");
    QIcon program{icons + QStringLiteral("tickmind-tray.svg")};
    QIcon alert{icons + QStringLiteral("tickmind-tray-alert.svg")};
    QSystemTrayIcon tray;
    TrayAnimator animator{&tray, program, alert};
    // Compares cache keys, which copies of a QIcon share. It holds only if the tray shows the
    // animator's copy of the given icon, not a newly loaded one.
    bool Shows(const QIcon& icon) const { return tray.icon().cacheKey() == icon.cacheKey(); }
};

// Step toggles Picture between 0 (program icon) and 1 (alert icon). After three steps Picture is
// 1, and StopTraySignal still brings it back to 0 and the program icon.
TEST_F(TrayAnimatorTest, AnimationAlternatesPicturesAndStopsOnTheProgramIcon) {
    ASSERT_NE(program.cacheKey(), alert.cacheKey());
    animator.StartAnimation();
    EXPECT_TRUE(animator.IsAnimating());
    animator.Step();
    EXPECT_EQ(animator.Picture(), 1);
    EXPECT_TRUE(Shows(alert));
    animator.Step();
    EXPECT_EQ(animator.Picture(), 0);
    EXPECT_TRUE(Shows(program));
    animator.Step();
    animator.StopTraySignal();
    EXPECT_FALSE(animator.IsAnimating());
    EXPECT_EQ(animator.Picture(), 0);
    EXPECT_TRUE(Shows(program));
}

struct SignalCase {
    const char* name;
    TraySignalOptions options;
    bool animates;
    // The balloon's timeout in milliseconds, as BalloonShown reports it.
    int balloonMs; // 0: no balloon
};

// Lets gtest name a case by its name instead of dumping the struct's bytes.
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class TraySignalTest : public TrayAnimatorTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TraySignalTest, FollowsTheTraySettings) {
    const SignalCase& c = GetParam();
    // BalloonShown carries the title, the message and the timeout in milliseconds, read back below
    // by argument index 0, 1 and 2.
    QSignalSpy balloons(&animator, &TrayAnimator::BalloonShown);
    animator.TraySignal(QStringLiteral("New task(s) in Hot"), QStringLiteral("\u2022 Dentist \u2022\n"),
                        c.options);
    EXPECT_EQ(animator.IsAnimating(), c.animates);
    // ASSERT, so the indexing below never reads an emission that did not happen.
    ASSERT_EQ(balloons.count(), c.balloonMs ? 1 : 0);
    if (c.balloonMs) {
        EXPECT_EQ(balloons[0][0].toString(), QStringLiteral("New task(s) in Hot"));
        EXPECT_EQ(balloons[0][1].toString(), QStringLiteral("\u2022 Dentist \u2022\n"));
        EXPECT_EQ(balloons[0][2].toInt(), c.balloonMs);
    }
}

// The options' fields switch animation on, switch the balloon on, and give the balloon's seconds.
// A balloon lasts seconds × 1000 ms, e.g. 3 becomes 3000; 0 becomes 10000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TraySignalTest,
    ::testing::Values(SignalCase{"Nothing", {false, false, 5}, false, 0},
                      SignalCase{"FlashingOnly", {true, false, 5}, true, 0},
                      SignalCase{"BalloonOnly", {false, true, 5}, false, 5000},
                      SignalCase{"BalloonDesktopTimeOut", {false, true, 0}, false, 10000},
                      SignalCase{"Both", {true, true, 3}, true, 3000}),
    [](const ::testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.name); });

// --- Tray menu -------------------------------------------------------------------------------

TEST(TrayMenu, SideBandLeavesTheItemsWorking) {
    TrayMenu menu(QStringLiteral("Tickmind 2.4"));
    EXPECT_EQ(menu.objectName(), QStringLiteral("TrayPUMenu"));
    QAction* hide = menu.addAction(QStringLiteral("&Hide"));
    menu.setDefaultAction(hide);
    menu.addSeparator();
    QAction* exitAction = menu.addAction(QStringLiteral("&Exit"));
    QSignalSpy triggered(exitAction, &QAction::triggered);
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(menu.isVisible());
    // The items start at or right of the band's width, so the band never covers them.
    EXPECT_GE(menu.actionGeometry(hide).left(), menu.BandWidth());

    const QImage image = menu.grab().toImage();
    // One pixel in from the left, near the bottom, lies on the band, which must be strongly red
    // there.
    const QColor bottom = image.pixelColor(1, image.height() - 2);
    EXPECT_GT(bottom.red(), 200);
    EXPECT_LT(bottom.green(), 40);
    // Counts light pixels in the band's columns. More than ten means the title was painted on the
    // band.
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < menu.BandWidth(); ++x)
            if (image.pixelColor(x, y).lightness() > 200) ++white;
    EXPECT_GT(white, 10) << "the title on the band";

    // A click at the centre of Exit's geometry must trigger it, which shows that the band shifts
    // hit-testing along with painting.
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(exitAction).center());
    EXPECT_EQ(triggered.count(), 1);
}

} // namespace
} // namespace tickmind
