// The message dialog, the deletion confirmation and the shared window helpers, shown for real
// on the offscreen platform and answered through their buttons.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/language.h"
#include "support/fake_event_sound.h"
#include "widgets/animated_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/message_dialog.h"
#include "widgets/window_helpers.h"

namespace tickmind {

// Google Test finds this overload by argument-dependent lookup and uses it when a failing
// expectation prints a MsgKind, showing its underlying integer.
void PrintTo(MsgKind kind, std::ostream* os) {
    *os << "MsgKind(" << static_cast<int>(kind) << ")";
}

namespace {

using test::FakeEventSound;

// Outcome of one WithModal call: result holds what open() returned and stays -1 only if open()
// never ran; shown is set only when a modal QDialog was found while open() was running.
struct ModalRun {
    int result = -1;
    bool shown = false;
};

// Opens a modal dialog through `open`; once it is up, `act` examines and answers it. A dialog
// that act leaves open is rejected so a failing test cannot hang.
ModalRun WithModal(const std::function<int()>& open, const std::function<void(QDialog*)>& act) {
    // The timer fires repeatedly from inside the nested event loop that a modal exec() runs, so
    // act gets the dialog while open() is still blocked.
    ModalRun run;
    QTimer poll;
    // A zero interval fires on every pass of the event loop, so the dialog is picked up as soon as
    // it becomes the active modal widget.
    poll.setInterval(0);
    // The timer itself is the connection context, so the lambda is disconnected once poll goes out
    // of scope at the end of WithModal.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until the dialog is up, or when the top modal widget is not a QDialog, this pass does
        // nothing and the timer keeps polling.
        if (!dialog) return;
        // Stopping before act matters: act may spin the event loop, for example through qWaitFor,
        // and a still-running timer would call act again on the same dialog.
        poll.stop();
        run.shown = true;
        // act may close and destroy the dialog; the QPointer turns null then, so the check below
        // never touches a deleted object.
        QPointer<QDialog> guard(dialog);
        act(dialog);
        // Rejecting ends exec(), so open() returns even when act failed an assertion before
        // answering.
        if (guard && guard->isVisible()) guard->reject();
    });
    // Started before open() so that it is already queued when exec() enters its loop; if open()
    // returns without showing anything, shown stays false.
    poll.start();
    run.result = open();
    return run;
}

// findChild searches all descendants by objectName and returns nullptr when no button has that
// name, which the callers check with ASSERT_TRUE.
QPushButton* Button(QDialog* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(name);
}

// Buttons of the dialog in their left-to-right order.
std::vector<QPushButton*> ButtonRow(QDialog* dialog) {
    // The order comes from MsgButtonTable, not from positions on screen; buttons the dialog lacks
    // are skipped, so the vector holds only the shown ones.
    std::vector<QPushButton*> row;
    for (const MsgButtonInfo& info : MsgButtonTable)
        if (auto* button = Button(dialog, info.objectName)) row.push_back(button);
    return row;
}

int TextWidth(const QWidget* widget, const QString& text) {
    // With TextShowMnemonic the '&' is not counted, so "&Yes" measures as the visible caption in
    // the widget's own font.
    return widget->fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text).width();
}

std::map<int, std::string> EnglishButtons() {
    // Message numbers mapped to English captions: 3012 is the check box caption and 3013 onwards
    // the button captions, as the tests below override them.
    return {{3012, "Don't ask me again"},
            {3013, "&Yes"},
            {3014, "&No"},
            {3015, "OK"},
            {3016, "Cancel"},
            {3017, "&Abort"},
            {3018, "&Retry"},
            {3019, "&Ignore"},
            {3020, "&All"},
            {3021, "N&o to All"},
            {3022, "Yes to &All"},
            {3023, "&Help"}};
}

// The map is taken by value and merged over the English set, so an entry replaces one number's
// text and every other caption stays English.
MessageTable WithTexts(std::map<int, std::string> changes) {
    auto texts = EnglishButtons();
    for (auto& [number, text] : changes)
        texts[number] = text;
    return MessageTable(texts);
}

class MessageDialogTest : public ::testing::Test {
  protected:
    // The seam keeps a preset answer and the last request across calls; clearing both before and
    // after each test keeps one test's preset from answering another test's dialog.
    void SetUp() override {
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
    }
    void TearDown() override { SetUp(); }

    // The open lambda captures the arguments by reference, which holds because WithModal calls it
    // before Show returns.
    ModalRun Show(const MessageSource& messages, MsgButtons buttons, int defaultResult,
                  const std::function<void(QDialog*)>& act,
                  const QString& text = QStringLiteral("Delete the task?"),
                  MsgKind kind = MsgKind::Confirmation,
                  const QString& caption = QStringLiteral("!Tickmind 2.4"), QWidget* owner = nullptr) {
        return WithModal(
            [&] {
                return MessageDialog(owner, caption, text, kind, buttons, defaultResult, messages, sound);
            },
            act);
    }

    // Records each SoundEvent the dialog plays, so tests can compare the whole sequence.
    FakeEventSound sound;
};

TEST_F(MessageDialogTest, YesNoWithDefaultNoFocusesNoAndTakesCaptionsFromMessages) {
    // Only Yes and No are replaced; the captions must come from these numbers rather than from
    // fixed English text.
    const MessageTable messages = WithTexts({{3013, "&Tak"}, {3014, "&Nie"}});
    const ModalRun run = Show(messages, MsgButton::Yes | MsgButton::No, MrNo, [](QDialog* dialog) {
        QPushButton* yes = Button(dialog, "btnYes");
        QPushButton* no = Button(dialog, "btnNo");
        ASSERT_TRUE(yes && no);
        // Exactly two buttons: only the requested ones are created.
        EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 2);
        EXPECT_EQ(yes->text(), "&Tak");
        EXPECT_EQ(no->text(), "&Nie");
        EXPECT_TRUE(no->isDefault());
        EXPECT_FALSE(yes->isDefault());
        // Focus arrives through events after the dialog is shown, so it is waited for instead of
        // checked at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return no->hasFocus(); }));
        // Enter answers with the default button.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.result, MrNo);
}

TEST_F(MessageDialogTest, EveryButtonAnswersItsModalResultAndHelpClosesNothing) {
    const MessageTable messages = WithTexts({});
    // OR-ing every table entry asks for all buttons at once, so each one can be clicked from the
    // same layout.
    MsgButtons all;
    for (const MsgButtonInfo& info : MsgButtonTable)
        all |= info.button;
    for (const MsgButtonInfo& info : MsgButtonTable) {
        SCOPED_TRACE(info.objectName);
        bool stillOpen = false;
        const ModalRun run = Show(messages, all, MrOk, [&](QDialog* dialog) {
            QPushButton* button = Button(dialog, info.objectName);
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            // Read right after the click: a button whose modal result is MrNone, such as Help,
            // must leave the dialog open.
            stillOpen = dialog->isVisible();
        });
        EXPECT_EQ(stillOpen, info.modalResult == MrNone);
        // An open dialog is closed by the helper, which answers like the close box.
        EXPECT_EQ(run.result, info.modalResult == MrNone ? MrCancel : info.modalResult);
    }
}

TEST_F(MessageDialogTest, EscapeAndCloseBoxAnswerTwo) {
    const MessageTable messages = WithTexts({});
    // Escape and the close box both end the dialog without pressing a button; the raw value 2 is
    // expected even though MrYes is the default result.
    const std::vector<std::function<void(QDialog*)>> ways = {
        [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
        [](QDialog* dialog) { dialog->close(); },
    };
    for (const auto& way : ways)
        EXPECT_EQ(Show(messages, MsgButton::Yes | MsgButton::No, MrYes, way).result, 2);
}

// yesCaption replaces the Yes caption in the second showing; dialogGrows is whether the widened
// row is expected to overflow the designed width.
struct LayoutCase {
    const char* name;
    const char* yesCaption;
    const char* text;
    bool dialogGrows;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits Show and the fake sound from the message fixture, adding the parameter.
class ButtonLayoutTest : public MessageDialogTest, public ::testing::WithParamInterface<LayoutCase> {};

// The dialog with short captions fixes the designed width; a long caption then widens every
// button alike, keeps the row centred, and grows the dialog only when the row does not fit.
TEST_P(ButtonLayoutTest, LongCaptionWidensAllButtonsEqually) {
    const LayoutCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    const MsgButtons buttons = MsgButton::Yes | MsgButton::No | MsgButton::Cancel;
    // The same text is used in both showings, so the width measured with short captions is the
    // designed width for the second one.
    int designedClientWidth = 0;
    Show(
        WithTexts({}), buttons, MrYes,
        [&](QDialog* dialog) {
            designedClientWidth = dialog->width();
            for (QPushButton* b : ButtonRow(dialog))
                EXPECT_EQ(b->width(), MsgDlgButtonWidth);
        },
        text);

    Show(
        WithTexts({{3013, c.yesCaption}}), buttons, MrYes,
        [&](QDialog* dialog) {
            const std::vector<QPushButton*> row = ButtonRow(dialog);
            ASSERT_EQ(row.size(), 3u);
            // Caption width plus 16 pixels of padding; the assertion keeps the case meaningful by
            // requiring it to exceed the standard button width.
            const int wanted = TextWidth(dialog, QString::fromLatin1(c.yesCaption)) + 16;
            ASSERT_GT(wanted, MsgDlgButtonWidth);
            for (QPushButton* b : row)
                EXPECT_EQ(b->width(), wanted) << b->objectName().toStdString();
            // Neighbouring buttons are MsgDlgButtonGap apart and share one top edge.
            for (std::size_t i = 1; i < row.size(); ++i) {
                EXPECT_EQ(row[i]->x() - (row[i - 1]->x() + wanted), MsgDlgButtonGap);
                EXPECT_EQ(row[i]->y(), row[0]->y());
            }
            const int extent = 3 * wanted + 2 * MsgDlgButtonGap;
            // Centring offset of the row; integer division rounds toward zero, so for an odd
            // difference the two margins differ by one pixel.
            const int start = (designedClientWidth - extent) / 2;
            if (c.dialogGrows) {
                ASSERT_LT(start, 0);
                // When start is negative the dialog grows to the row plus 8 pixels each side.
                // Example: designed 300, wanted 120, gap 6: extent 372, start -36, width 300 + 72
                // + 16 = 388, row from 8 to 380.
                EXPECT_EQ(dialog->width(), designedClientWidth - 2 * start + 16);
                EXPECT_EQ(row[0]->x(), 8);
            } else {
                ASSERT_GE(start, 0);
                EXPECT_EQ(dialog->width(), designedClientWidth);
                EXPECT_EQ(row[0]->x(), start);
            }
            const int rightMargin = dialog->width() - (row.back()->x() + wanted);
            // One pixel of slack covers the rounding above: designed 301 gives start -35, width
            // 387 and a right margin of 7 against a left one of 8.
            EXPECT_LE(std::abs(rightMargin - row[0]->x()), 1);
        },
        text);
}

// The name generator turns each case's name into the test name suffix, so names must stay plain
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, ButtonLayoutTest,
    ::testing::Values(
        LayoutCase{"RowStillFits", "Yes, remove it",
                   "A text long enough to make the dialog much wider than its row of three buttons, "
                   "so that wider buttons still fit.",
                   false},
        LayoutCase{"DialogGrows", "Yes, remove this task and every copy of it from all the lists", "Delete?",
                   true}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

// One expectation per kind: the sound it must play and the title it gets when the caption is
// empty.
struct KindCase {
    MsgKind kind;
    SoundEvent sound;
    const char* title; // nullptr: the application's name
};

TEST_F(MessageDialogTest, KindGivesSoundAndTheTitleKeptForAnEmptyCaption) {
    const MessageTable messages = WithTexts({});
    const KindCase cases[] = {
        {MsgKind::Warning, SoundEvent::Warning, "Warning"},
        {MsgKind::Error, SoundEvent::Error, "Error"},
        {MsgKind::Information, SoundEvent::Information, "Information"},
        {MsgKind::Confirmation, SoundEvent::Question, "Confirm"},
        {MsgKind::Custom, SoundEvent::Default, nullptr},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const QString expected =
            c.title ? QString::fromLatin1(c.title) : QApplication::applicationDisplayName();
        // Each kind is shown with an empty caption, which must take the kind's title, and with a
        // real caption, which must be used unchanged.
        for (const QString& caption : {QString(), QStringLiteral("!Tickmind 2.4")}) {
            // Cleared before each showing so exactly one sound per dialog is expected.
            sound.played.clear();
            QString title;
            Show(
                messages, MsgButton::OK, MrOk, [&](QDialog* dialog) { title = dialog->windowTitle(); },
                QStringLiteral("Text"), c.kind, caption);
            EXPECT_EQ(title, caption.isEmpty() ? expected : caption);
            EXPECT_EQ(sound.played, std::vector<SoundEvent>{c.sound});
        }
    }
}

// Which rule decides the dialog's position for a given owner rectangle.
enum class Placed { Centred, AtTopLeftEdges, AtBottomRightEdges };

struct PlacementCase {
    const char* name;
    QRect owner;
    Placed placed;
};

TEST_F(MessageDialogTest, CentredOverAVisibleOwnerAndKeptOnTheWorkArea) {
    const MessageTable messages = WithTexts({});
    // Work area of the primary screen, the rectangle the dialog must stay inside.
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    const PlacementCase cases[] = {
        {"centred", QRect(150, 120, 500, 360), Placed::Centred},
        {"owner beyond the top-left corner", QRect(work.x() - 150, work.y() - 100, 200, 120),
         Placed::AtTopLeftEdges},
        {"owner at the bottom-right corner", QRect(work.right() - 100, work.bottom() - 60, 200, 120),
         Placed::AtBottomRightEdges},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh shown owner per case; it is destroyed at the end of the iteration.
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        QRect placed;
        Show(
            messages, MsgButton::Yes | MsgButton::No, MrYes,
            [&](QDialog* dialog) { placed = dialog->frameGeometry(); }, QStringLiteral("Text"),
            MsgKind::Confirmation, QStringLiteral("caption"), &owner);
        // Frame geometries on both sides, so window borders and title bars count in the centring.
        const QRect over = owner.frameGeometry();
        switch (c.placed) {
        case Placed::Centred:
            EXPECT_EQ(placed.x(), over.x() + (over.width() - placed.width()) / 2);
            EXPECT_EQ(placed.y(), over.y() + (over.height() - placed.height()) / 2);
            break;
        case Placed::AtTopLeftEdges:
            EXPECT_EQ(placed.topLeft(), work.topLeft());
            break;
        case Placed::AtBottomRightEdges:
            // x + width is used instead of QRect::right(), which is one pixel less, so the
            // dialog's frame must end exactly on the work area's edge.
            EXPECT_EQ(placed.x() + placed.width(), work.x() + work.width());
            EXPECT_EQ(placed.y() + placed.height(), work.y() + work.height());
            break;
        }
    }
}

TEST_F(MessageDialogTest, DontShowSetOnEntryReturnsThePresetWithoutShowing) {
    const MessageTable messages = WithTexts({});
    // result is both the default answer and where the answer comes back; the checks below expect
    // it untouched here.
    int result = MrNo;
    bool dontShow = true;
    const ModalRun run = WithModal(
        [&] {
            return NoMoreMessageDialog(nullptr, QStringLiteral("c"), QStringLiteral("Quit?"),
                                       MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, result,
                                       dontShow, messages, sound);
        },
        [](QDialog*) {});
    EXPECT_FALSE(run.shown);
    EXPECT_EQ(run.result, MrNo);
    EXPECT_EQ(result, MrNo);
    EXPECT_TRUE(dontShow);
    EXPECT_TRUE(sound.played.empty());
    // An early return also leaves no recorded request in the seam.
    EXPECT_FALSE(MessageDialogSeam::LastRequest().has_value());
}

struct CheckBoxCase {
    const char* name;
    const char* checkCaption;
    bool widens;
};

TEST_F(MessageDialogTest, CheckBoxGoesUnderTheContentAndWidensTheDialogForALongCaption) {
    const CheckBoxCase cases[] = {
        {"short caption", "Don't ask me again", false},
        {"long caption",
         "Do not ask me this question again, neither today nor on any other day, whatever I do with my tasks",
         true},
    };
    const MsgButtons buttons = MsgButton::Yes | MsgButton::No;
    for (const CheckBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageTable messages = WithTexts({{3012, c.checkCaption}});
        QSize plain;
        // Size of the same dialog without a check box, the base the check box layout is compared
        // with.
        Show(messages, buttons, MrYes, [&](QDialog* dialog) { plain = dialog->size(); });

        int result = MrYes;
        bool dontShow = false;
        WithModal(
            [&] {
                return NoMoreMessageDialog(nullptr, QStringLiteral("!Tickmind 2.4"),
                                           QStringLiteral("Delete the task?"), MsgKind::Confirmation, buttons,
                                           result, dontShow, messages, sound);
            },
            [&](QDialog* dialog) {
                auto* check = dialog->findChild<QCheckBox*>("chkDontShow");
                ASSERT_TRUE(check);
                EXPECT_EQ(check->text(), QString::fromLatin1(c.checkCaption));
                EXPECT_FALSE(check->isChecked());
                // The check box needs its caption width plus 42 pixels; the dialog widens to that
                // only when it exceeds the plain width.
                const int needed = TextWidth(dialog, check->text()) + 42;
                EXPECT_EQ(needed > plain.width(), c.widens);
                EXPECT_EQ(dialog->width(), c.widens ? needed : plain.width());
                // The check box sits under the former content at 8 pixels from each side, and the
                // dialog grows by its height plus an 8-pixel bottom margin.
                EXPECT_EQ(check->geometry(), QRect(8, plain.height(), dialog->width() - 16, check->height()));
                EXPECT_EQ(dialog->height(), plain.height() + check->height() + 8);
                const std::vector<QPushButton*> row = ButtonRow(dialog);
                ASSERT_EQ(row.size(), 2u);
                const int rightMargin = dialog->width() - (row[1]->x() + row[1]->width());
                // After any widening the button row is still centred, within one pixel of
                // rounding.
                EXPECT_LE(std::abs(rightMargin - row[0]->x()), 1);
            });
    }
}

struct AnswerCase {
    const char* name;
    bool tick;
    // A null button means the dialog is answered with the Escape key.
    const char* button; // nullptr: Esc
    int result;
};

TEST_F(MessageDialogTest, CheckBoxStateAndAnswerComeBack) {
    const MessageTable messages = WithTexts({});
    const AnswerCase cases[] = {
        {"ticked, Yes", true, "btnYes", MrYes},
        {"unticked, No", false, "btnNo", MrNo},
        {"ticked, Esc", true, nullptr, MrCancel},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        int result = MrYes;
        bool dontShow = false;
        const ModalRun run = WithModal(
            [&] {
                return NoMoreMessageDialog(nullptr, QStringLiteral("!Tickmind 2.4"), QStringLiteral("Quit?"),
                                           MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, result,
                                           dontShow, messages, sound);
            },
            [&](QDialog* dialog) {
                auto* check = dialog->findChild<QCheckBox*>("chkDontShow");
                ASSERT_TRUE(check);
                // The box spans the dialog's width, so its centre can lie past the caption; a
                // point near the left end, vertically centred, lands on the indicator.
                if (c.tick) QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
                EXPECT_EQ(check->isChecked(), c.tick);
                if (c.button)
                    QTest::mouseClick(Button(dialog, c.button), Qt::LeftButton);
                else
                    QTest::keyClick(dialog, Qt::Key_Escape);
            });
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(result, c.result);
        // The check box state comes back even when the answer is Escape.
        EXPECT_EQ(dontShow, c.tick);
    }
}

TEST_F(MessageDialogTest, SeamAnswersWithoutShowingAndRecordsTheRequest) {
    const MessageTable messages = WithTexts({});
    // The preset gives both the answer and the check box state for the next dialog request.
    MessageDialogSeam::SetNextAnswer(MrYes, true);
    int result = MrNo;
    bool dontShow = false;
    const ModalRun first = WithModal(
        [&] {
            return NoMoreMessageDialog(nullptr, QStringLiteral("!Tickmind 2.4"), QStringLiteral("Quit?"),
                                       MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, result,
                                       dontShow, messages, sound);
        },
        [](QDialog*) {});
    EXPECT_FALSE(first.shown);
    EXPECT_EQ(first.result, MrYes);
    EXPECT_EQ(result, MrYes);
    EXPECT_TRUE(dontShow);
    EXPECT_TRUE(sound.played.empty());
    // The seam records what was asked; defaultResult is the value result held on entry.
    const auto request = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->caption, "!Tickmind 2.4");
    EXPECT_EQ(request->text, "Quit?");
    EXPECT_EQ(request->kind, MsgKind::Confirmation);
    EXPECT_EQ(request->buttons, MsgButton::Yes | MsgButton::No);
    EXPECT_EQ(request->defaultResult, MrNo);
    EXPECT_TRUE(request->withCheckBox);

    // The answer serves one dialog only.
    const ModalRun second = Show(messages, MsgButton::OK, MrOk, [](QDialog* dialog) {
        QTest::mouseClick(Button(dialog, "btnOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(second.shown);
    EXPECT_EQ(second.result, MrOk);
    // A really shown dialog records its request too, and the preset was used up by the first call.
    EXPECT_FALSE(MessageDialogSeam::LastRequest()->withCheckBox);
}

TEST(ModalResultToBtn, MapsEveryResultToItsIndexAndNamesAnUnknownOne) {
    // Entry i is the modal result expected to map to index i, for indices 0 to 10.
    const int resultsByIndex[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0};
    for (int index = 0; index < 11; ++index) {
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(ModalResultToBtn(resultsByIndex[index], &error), index);
        // On success the error string is left as it was.
        EXPECT_EQ(error, "untouched");
    }
    for (int unknown : {11, -1, 100}) {
        QString error;
        EXPECT_EQ(ModalResultToBtn(unknown, &error), -1);
        EXPECT_EQ(error, QStringLiteral("ModalResultToBtn: unknown modalresult ") + QString::number(unknown));
    }
    // Without an error pointer an unknown result still yields -1.
    EXPECT_EQ(ModalResultToBtn(11), -1);
}

// --- deletion confirmation ---

std::string LanguageFile(const std::vector<std::string>& confirmLines) {
    // Sections separated by CRLF line ends: numbered filler entries in [wnd#01] and [data]
    // surround [wnd#03], which holds the given lines numbered from 0.
    std::string text = "[wnd#01]\r\n";
    for (int i = 0; i < 102; ++i)
        text += std::to_string(i) + "=w" + std::to_string(i) + "\r\n";
    text += "[wnd#03]\r\n";
    for (std::size_t i = 0; i < confirmLines.size(); ++i)
        text += std::to_string(i) + "=" + confirmLines[i] + "\r\n";
    text += "[data]\r\n";
    for (int i = 0; i < 5; ++i)
        text += std::to_string(i) + "=d" + std::to_string(i) + "\r\n";
    return text;
}

TEST(TFrmConfirmDel, CaptionsComeFromTheLanguageAndMissingLinesKeepTheDesign) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* title;
        std::vector<const char*> captions; // BitBtn1, 2, 3, 5
    };
    const Case cases[] = {
        {"complete section",
         {"Usuwanie", "&Tak", "&Nie", "Tak dla &wszystkich", "N&ie dla wszystkich"},
         "Tickmind - Usuwanie",
         {"&Tak", "&Nie", "Tak dla &wszystkich", "N&ie dla wszystkich"}},
        {"short section",
         {"Usuwanie", "&Tak"},
         "Tickmind - Usuwanie",
         {"&Tak", "&No", "Yes to &all", "N&o to all"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Language language;
        ASSERT_TRUE(language.LoadLanguageText(LanguageFile(c.lines)));
        TFrmConfirmDel dialog(nullptr, &language, false);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        const char* buttons[] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn5"};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.findChild<QPushButton*>(QLatin1String(buttons[i]))->text(),
                      QString::fromUtf8(c.captions[i]))
                << i;
    }
}

struct ConfirmButtonCase {
    const char* button;
    int result;
};

void PrintTo(const ConfirmButtonCase& c, std::ostream* os) {
    *os << c.button;
}

class ConfirmButtonTest : public ::testing::TestWithParam<ConfirmButtonCase> {};

TEST_P(ConfirmButtonTest, ButtonAnswersItsResult) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    mainWindow.show();
    // The dialog is built before WithModal, so act can check that the modal widget found is this
    // very object.
    TFrmConfirmDel dialog(&mainWindow, nullptr, true);
    const ModalRun run = WithModal(
        [&] { return dialog.Ask(QStringLiteral("Move the task to the Trash?"), QStringLiteral("Dentist")); },
        [&](QDialog* shown) {
            ASSERT_EQ(shown, &dialog);
            QTest::mouseClick(Button(shown, GetParam().button), Qt::LeftButton);
        });
    EXPECT_EQ(run.result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(TFrmConfirmDel, ConfirmButtonTest,
                         ::testing::Values(ConfirmButtonCase{"BitBtn1", 6}, ConfirmButtonCase{"BitBtn2", 7},
                                           ConfirmButtonCase{"BitBtn3", 10}, ConfirmButtonCase{"BitBtn5", 9}),
                         [](const ::testing::TestParamInfo<ConfirmButtonCase>& p) {
                             return std::string(p.param.button);
                         });

TEST(TFrmConfirmDel, FixedDesignWithoutDefaultButtonAndEscapeChoosesNothing) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    mainWindow.show();
    TFrmConfirmDel dialog(&mainWindow, nullptr, false);
    bool openAfterEscape = false;
    const ModalRun run = WithModal(
        [&] { return dialog.exec(); },
        [&](QDialog* shown) {
            // Size fixed by the design, independent of texts.
            EXPECT_EQ(shown->size(), QSize(477, 96));
            auto label = [&](const char* name) { return dialog.findChild<QLabel*>(QLatin1String(name)); };
            EXPECT_EQ(label("RxLabel1")->size(), QSize(422, 24));
            EXPECT_TRUE(label("RxLabel1")->font().bold());
            EXPECT_EQ(label("Image1")->size(), QSize(32, 32));
            EXPECT_TRUE(label("Image1")->isVisible());
            EXPECT_FALSE(label("Image2")->isVisible());
            // No button is the default one.
            for (QPushButton* b : shown->findChildren<QPushButton*>())
                EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
            // Centred over the main window, which lies well inside the screen.
            const QRect over = mainWindow.frameGeometry();
            const QRect placed = shown->frameGeometry();
            EXPECT_EQ(placed.x(), over.x() + (over.width() - placed.width()) / 2);
            EXPECT_EQ(placed.y(), over.y() + (over.height() - placed.height()) / 2);
            QTest::keyClick(shown, Qt::Key_Escape);
            // Lets any close queued by Escape take effect before visibility is read, so the dialog
            // staying open is shown to be real.
            QCoreApplication::processEvents();
            openAfterEscape = shown->isVisible();
            // Closing through the close box after Escape has done nothing gives the result 2
            // checked below.
            shown->close();
        });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(run.result, 2);
}

// --- window helpers ---

struct CenterCase {
    const char* name;
    bool mainShown;
    // Both rectangles are frame geometry, the coordinates CenterWindow is judged by.
    QRect main; // frame geometry of the main window
    QSize form; // frame size of the form
    QPoint expected;
};

void PrintTo(const CenterCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives a window the frame rectangle wanted, whatever frame the platform draws around it.
void SetFrameGeometry(QWidget& window, const QRect& frame) {
    (void)window.winId();
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // Moves each edge inward by its frame margin: with a 4-pixel side frame and a 20-pixel title
    // bar the client rectangle is frame.adjusted(4, 20, -4, -4), and the frame lands exactly on
    // frame.
    window.setGeometry(frame.adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                      inner.right() - outer.right(), inner.bottom() - outer.bottom()));
}

class CenterWindowTest : public ::testing::TestWithParam<CenterCase> {};

// The offscreen screen is 800 x 800 with no task bar, so the work area is the whole screen.
TEST_P(CenterWindowTest, Placement) {
    const CenterCase& c = GetParam();
    // The expected points below rely on this work area.
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    QWidget mainWindow;
    // The visibility of the main window decides whether the form is centred over it or over the
    // screen.
    if (c.mainShown) mainWindow.show();
    SetFrameGeometry(mainWindow, c.main);
    ASSERT_EQ(mainWindow.frameGeometry(), c.main);
    QWidget form;
    SetFrameGeometry(form, QRect(QPoint(0, 0), c.form));
    ASSERT_EQ(form.frameGeometry().size(), c.form);
    // Example: main window (100, 100, 400 x 300), form 200 x 100: x = 100 + (400 - 200) / 2 = 200
    // and y = 100 + (300 - 100) / 2 = 200.
    CenterWindow(&form, &mainWindow);
    EXPECT_EQ(form.frameGeometry().topLeft(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CenterWindow, CenterWindowTest,
    ::testing::Values(
        CenterCase{"OverTheMainWindow", true, QRect(100, 100, 400, 300), QSize(200, 100), QPoint(200, 200)},
        CenterCase{"OverTheScreenWhenHidden", false, QRect(100, 100, 400, 300), QSize(201, 101),
                   QPoint(299, 349)},
        // -101 / 2 is -50: halves round toward zero, and no margins apply with the main window hidden.
        CenterCase{"NegativeHalvesTowardZero", false, QRect(0, 0, 10, 10), QSize(901, 901), QPoint(-50, -50)},
        CenterCase{"TenPixelsInsideTopLeft", true, QRect(0, 0, 200, 150), QSize(300, 200), QPoint(10, 10)},
        CenterCase{"TenPixelsInsideBottomRight", true, QRect(600, 650, 200, 150), QSize(300, 200),
                   QPoint(490, 590)},
        // Left and top first, so a form too big for the margins ends 10 pixels inside the right/bottom.
        CenterCase{"RightAndBottomRulesWin", true, QRect(0, 0, 800, 800), QSize(790, 790), QPoint(0, 0)}),
    [](const ::testing::TestParamInfo<CenterCase>& p) { return std::string(p.param.name); });

// A maximised form is left exactly where it is.
TEST(CenterWindow, MaximisedFormStaysPut) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    mainWindow.show();
    QWidget form;
    form.setGeometry(30, 40, 200, 100);
    form.setWindowState(Qt::WindowMaximized);
    const QRect before = form.frameGeometry();
    CenterWindow(&form, &mainWindow);
    EXPECT_EQ(form.frameGeometry(), before);
}

QWidget* RunningAnimation() {
    // The animation is a visible top-level widget found by its objectName.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(WindowAnimationName) && w->isVisible()) return w;
    return nullptr;
}

TEST(AnimateWindow, RunsOnlyForOpenAndCloseWithTheSettingOn) {
    struct Case {
        int mode;
        bool setting;
        bool animates;
    };
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    mainWindow.show();
    QWidget window;
    window.setGeometry(200, 200, 200, 100);
    window.show();
    // Plain alias of RunningAnimation for the loop below.
    const auto band = RunningAnimation;
    // Modes 2 and -1 stand for anything other than open or close, which must not animate even with
    // the setting on.
    for (const Case& c :
         {Case{AnimateOpen, true, true}, Case{AnimateClose, true, true}, Case{AnimateOpen, false, false},
          Case{AnimateClose, false, false}, Case{2, true, false}, Case{-1, true, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " setting " << c.setting);
        AnimateWindow(&window, c.mode, &mainWindow, c.setting);
        QPointer<QWidget> running = band();
        // With no animation running the pointer is null at once and the wait below ends
        // immediately.
        EXPECT_EQ(running != nullptr, c.animates);
        // The band goes away by itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return running.isNull(); }));
    }
    // The main window hidden: the closing animation heads for the screen's corner instead.
    mainWindow.hide();
    // With the main window hidden a closing animation must still run.
    AnimateWindow(&window, AnimateClose, &mainWindow, true);
    QPointer<QWidget> running = band();
    EXPECT_TRUE(running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.isNull(); }));
}

// A window that keeps a place of its own instead of the centred one.
class PlacedDialog final : public AnimatedDialog {
  public:
    using AnimatedDialog::AnimatedDialog;

  protected:
    // The override decides the position when the dialog is shown, replacing the centring.
    void PlaceWindow() override { move(20, 30); }
};

TEST(AnimatedDialog, OpensInItsPlaceAndZoomsOpenAndClosedOnlyWithTheSettingOn) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    mainWindow.show();
    for (const bool setting : {true, false}) {
        SCOPED_TRACE(testing::Message() << "animated windows " << setting);
        // Recreated for each setting so each pass starts with a hidden dialog.
        AnimatedDialog centred(&mainWindow, setting);
        centred.resize(200, 100);
        centred.show();
        // Showing centres the dialog's frame over the main window's frame.
        EXPECT_EQ(centred.frameGeometry().center(), mainWindow.frameGeometry().center());
        QPointer<QWidget> opening = RunningAnimation();
        EXPECT_EQ(opening != nullptr, setting);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opening.isNull(); }));

        // done() hides the dialog and records the result, then starts the closing animation only
        // with the setting on.
        centred.done(QDialog::Accepted);
        EXPECT_FALSE(centred.isVisible());
        EXPECT_EQ(centred.result(), QDialog::Accepted);
        QPointer<QWidget> closing = RunningAnimation();
        EXPECT_EQ(closing != nullptr, setting);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }));
    }
    PlacedDialog placed(&mainWindow, false);
    placed.show();
    // With the override the dialog opens at its own place, not centred.
    EXPECT_EQ(placed.pos(), QPoint(20, 30));
}

TEST(FitDropDownWidth, ListIsAsWideAsTheWidestItemOrTheBox) {
    struct Case {
        const char* name;
        QStringList items;
        int extra;
        bool itemWins;
    };
    const Case cases[] = {
        {"narrow items", {QStringLiteral("a"), QStringLiteral("bb")}, 0, false},
        {"empty", {}, 20, false},
        {"wide item",
         {QStringLiteral("short"), QStringLiteral("a much longer item text than the box is wide, really")},
         20,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox combo;
        combo.addItems(c.items);
        // The box width is fixed at 120 so the expected width does not depend on the style's own
        // size hint.
        combo.resize(120, combo.sizeHint().height());
        FitDropDownWidth(&combo, c.extra);
        int widest = 0;
        for (const QString& item : c.items)
            widest = std::max(widest, combo.fontMetrics().horizontalAdvance(item));
        // Same computation as expected from FitDropDownWidth: widest advance, the caller's extra
        // and 12 pixels.
        const int fromItems = widest + c.extra + 12;
        EXPECT_EQ(fromItems > 120, c.itemWins);
        EXPECT_EQ(combo.view()->minimumWidth(), std::max(120, fromItems));
    }
    // A box made without a parent and not laid out yet has a placeholder width that must not count.
    QComboBox unsized;
    unsized.addItems({QStringLiteral("a"), QStringLiteral("bb")});
    // Here only the items count, so the expected width is the "bb" advance plus 12, with no box
    // width in the comparison.
    FitDropDownWidth(&unsized, 0);
    EXPECT_EQ(unsized.view()->minimumWidth(),
              unsized.fontMetrics().horizontalAdvance(QStringLiteral("bb")) + 12);
}

} // namespace
} // namespace tickmind
