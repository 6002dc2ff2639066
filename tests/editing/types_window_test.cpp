// The types window driven through its controls, and the type pictures built from .ico files,
// pictures and missing files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editing/type_images.h"
#include "editing/types_window.h"
#include "support/app_services_fixture.h"
#include "support/language_files.h"
#include "support/temp_dir.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

const BuiltInNames English{"General", "Anniversary", "Finance", "Meeting", "Phone"};

// Appends the lowest `bytes` bytes of value, least significant first, so value 0x0102 with bytes 2
// appends 0x02 and then 0x01, the byte order of every field in an .ico file.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An .ico holding one 16 x 16, 32-bit image per colour (0xAARRGGBB), written by hand: Qt can
// read icons but has no writer for them.
std::string IcoBytes(const std::vector<std::uint32_t>& colours) {
    // Each image is a 40-byte bitmap header, 16 x 16 pixels of 4 bytes (1024 bytes) and an AND
    // mask of 16 rows of 4 bytes (16 bits padded to 32), so imageSize is 40 + 1024 + 64 = 1128.
    constexpr std::uint32_t side = 16;
    constexpr std::uint32_t header = 40, pixels = side * side * 4, mask = side * 4;
    constexpr std::uint32_t imageSize = header + pixels + mask;
    const auto count = static_cast<std::uint32_t>(colours.size());
    std::string out;
    // The 6-byte icon directory header: a reserved zero, the type and the number of images.
    PutLe(out, 0, 2);
    PutLe(out, 1, 2); // an icon, not a cursor
    PutLe(out, count, 2);
    // One 16-byte directory entry per image: width, height, colour count, reserved, planes, bit
    // count, data size and data offset.
    for (std::uint32_t i = 0; i < count; ++i) {
        out.push_back(static_cast<char>(side));
        out.push_back(static_cast<char>(side));
        PutLe(out, 0, 2); // no palette, reserved
        PutLe(out, 1, 2); // planes
        PutLe(out, 32, 2);
        PutLe(out, imageSize, 4);
        // The images follow the header and all entries back to back; with two colours the offsets
        // are 6 + 32 = 38 and 38 + 1128 = 1166.
        PutLe(out, 6 + 16 * count + i * imageSize, 4);
    }
    for (const std::uint32_t colour : colours) {
        // The bitmap header of each image; its fields add up to the 40 bytes counted in header.
        PutLe(out, header, 4);
        PutLe(out, side, 4);
        PutLe(out, 2 * side, 4); // the colour rows and the mask rows
        PutLe(out, 1, 2);
        PutLe(out, 32, 2);
        // Compression, image size, both resolutions, colours used and important colours, all zero.
        for (int i = 0; i < 6; ++i)
            PutLe(out, 0, 4);
        // Every one of the 256 pixels gets the same colour, so any pixel read back identifies the
        // image.
        for (std::uint32_t p = 0; p < side * side; ++p)
            PutLe(out, colour, 4); // BGRA in little-endian order
        out.append(mask, '\0');    // every pixel opaque
    }
    return out;
}

// Opaque pure red and pure blue, the colours of images 0 and 1 in the test files.
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Blue = 0xFF0000FF;

// Renders the icon at size x size and reads the pixel at (size / 2, size / 2), so a 16 request
// reads (8, 8), away from any edge scaling.
QRgb CentrePixel(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().pixel(size / 2, size / 2);
}

// Each test gets its own temporary folder with a two-image icon file, red at index 0 and blue at
// index 1.
class TypeImagesTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteBytes(Ico(), IcoBytes({Red, Blue})); }
    std::string Ico() const { return m_dir.File("two.ico"); }
    test::TempDir m_dir;
};

TEST_F(TypeImagesTest, IcoIconsByIndex) {
    const QString file = TypeFilePath(Ico());
    // The count comes from the icon directory: two entries.
    EXPECT_EQ(TypeIconCount(file), 2);
    EXPECT_EQ(CentrePixel(LoadTypeIcon(file, 0), 16), Red);
    EXPECT_EQ(CentrePixel(LoadTypeIcon(file, 1), 16), Blue);
    // The big list gets the same picture at 32 x 32.
    EXPECT_EQ(CentrePixel(LoadTypeIcon(file, 1), 32), Blue);
    // Indexes outside 0 to count - 1 give a null icon; they are not clamped to the nearest image.
    for (const int index : {2, -1, 100000})
        EXPECT_TRUE(LoadTypeIcon(file, index).isNull()) << index;
    // LoadTypeIcons gives every image in file order, so index 1 is blue here as well.
    const QList<QIcon> all = LoadTypeIcons(file);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(CentrePixel(all[1], 16), Blue);
}

TEST_F(TypeImagesTest, FilesThatGiveNoIcon) {
    // A header that claims an icon with an impossible image count, followed by garbage.
    test::WriteBytes(m_dir.File("junk.ico"), "\x00\x00\x01\x00\xFF\xFFgarbage");
    test::WriteBytes(m_dir.File("program.exe"), "MZ\x90\x00");
    QImage png(8, 8, QImage::Format_ARGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(QString::fromStdString(m_dir.File("green.png"))));
    struct Case {
        std::string file;
        int count;
    };
    // A missing file, an executable, a damaged icon, an empty path and a folder all count as zero
    // images; a plain picture counts as one.
    for (const Case& c : {Case{m_dir.File("missing.ico"), 0}, Case{m_dir.File("program.exe"), 0},
                          Case{m_dir.File("junk.ico"), 0}, Case{"", 0}, Case{m_dir.Path().string(), 0},
                          Case{m_dir.File("green.png"), 1}}) {
        const QString file = TypeFilePath(c.file);
        EXPECT_EQ(TypeIconCount(file), c.count) << c.file;
        // Image 0 is null exactly when the count is zero.
        EXPECT_EQ(LoadTypeIcon(file, 0).isNull(), c.count == 0) << c.file;
    }
}

TEST_F(TypeImagesTest, ListsFollowTheManagerOrder) {
    TTaskTypeManager manager(English);
    // The four user types get image indexes FirstUserTypeImage to FirstUserTypeImage + 3, in this
    // order; "Too far" asks for index 5 of a two-image file.
    manager.SetUserTypes(std::vector<TUserType>{{"Blue", Ico(), 1, false},
                                                {"Gone", m_dir.File("missing.ico"), 0, false},
                                                {"Too far", Ico(), 5, false},
                                                {"Red", Ico(), 0, false}});
    TypeImages images(TICKMIND_RESOURCES);
    images.Rebuild(manager);
    // The picture list must be as long as the manager's, so every index ImageIndex returns is
    // inside it.
    ASSERT_EQ(images.Count(), manager.Count());
    EXPECT_EQ(CentrePixel(images.Icon(manager.ImageIndex("Blue")), 16), Blue);
    EXPECT_EQ(CentrePixel(images.Icon(manager.ImageIndex("Red")), 32), Red);

    // The generic picture is the reference every fallback below is compared with.
    const QImage generic = images.Small(GenericTypeImage).toImage();
    ASSERT_FALSE(generic.isNull());
    // A file that gives no icon, an unknown type and an index outside the list: the generic picture.
    for (const int index : {manager.ImageIndex("Gone"), manager.ImageIndex("Too far"),
                            manager.ImageIndex("Nobody"), images.Count(), -1})
        EXPECT_EQ(images.Small(index).toImage(), generic) << index;
    // The built-in types have pictures of their own.
    for (int index = FirstBuiltInTypeImage; index < FirstUserTypeImage; ++index) {
        EXPECT_FALSE(images.Icon(index).isNull()) << index;
        EXPECT_NE(images.Small(index).toImage(), generic) << index;
    }

    // After the user types change, a rebuild drops the old pictures.
    manager.SetUserTypes(std::vector<TUserType>{});
    images.Rebuild(manager);
    // With no user types, only the pictures before FirstUserTypeImage are left.
    EXPECT_EQ(images.Count(), FirstUserTypeImage);
}

// m_services, m_settings and m_dir come from AppServicesFixture; each test opens the window
// against them and a manager of its own.
class TypesWindowTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    // Clearing the message seam first means a test sees only the dialogs it caused; the shipped
    // language gives the English button texts and messages compared below.
    void SetUp() override {
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
        ASSERT_TRUE(LoadShippedLanguage());
        test::WriteBytes(m_dir.File("two.ico"), IcoBytes({Red, Blue}));
    }
    // Drops any scripted answer a test left unused, so it cannot answer a dialog in the next test.
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    // The window is shown, as the mouse clicks and item rectangles below rely on laid-out
    // controls.
    std::unique_ptr<TTickmindTypesForm> Open(const LanguageWarning& warn = {}) {
        auto form = std::make_unique<TTickmindTypesForm>(m_services, m_manager, nullptr, warn);
        form->show();
        return form;
    }
    // Finds a control by object name and reports a missing one by that name.
    template <typename T> static T* Find(QWidget* form, const char* name) {
        T* child = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QWidget* form, const char* button) {
        QTest::mouseClick(Find<QPushButton>(form, button), Qt::LeftButton);
    }
    // Sends one key event per character, so the form's text-change handling runs as it does for
    // typing and the Add button state follows.
    static void TypeName(QWidget* form, const QString& name) {
        auto* edit = Find<QLineEdit>(form, "edName");
        edit->clear();
        // keyClicks cannot send characters outside ASCII.
        for (const QChar ch : name)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Clicks the centre of the row, so selection goes through the same mouse path a user takes.
    static void SelectRow(QWidget* form, int row) {
        auto* list = Find<QTreeWidget>(form, "lvUserTypes");
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // Reads the window's pending rows, which differ from the manager and the file until OK.
    static std::vector<std::string> RowNames(const TTickmindTypesForm& form) {
        std::vector<std::string> names;
        for (const TUserType& t : form.Rows())
            names.push_back(t.name);
        return names;
    }
    std::string TypesFile() const { return m_dir.File("types.dat"); }
    std::string Ico() const { return m_dir.File("two.ico"); }
    // 0 deletes without asking and 1 asks, as the table in DeleteAsksOnlyWhenSetTo shows.
    void WriteConfirmDelete(int value) {
        m_settings.WriteIntSetting("Settings\\Confirmation", "ConfirmDeleteTaskType", value);
    }

    // Shared by the window and the checks; on OK the window gives it the new user types.
    TTaskTypeManager m_manager{English};
};

// In the synthetic language each line's text is its section and line number, so each control's
// text shows which line reached it.
TEST_F(TypesWindowTest, EveryLanguageLineReachesItsControl) {
    Language synthetic;
    ASSERT_TRUE(synthetic.LoadLanguageText(test::MakeLanguageText()));
    AppServices services = Services(synthetic);
    TTickmindTypesForm form(services, m_manager, nullptr);
    for (const LangBinding& b : TypesFormLanguage())
        EXPECT_NE(b.line == 0 ? &form : form.findChild<QObject*>(QLatin1String(b.objectName)), nullptr)
            << b.objectName;
    EXPECT_EQ(form.windowTitle(), "Tickmind - wnd#08:0");
    EXPECT_EQ(Find<QGroupBox>(&form, "GroupBox1")->title(), "wnd#08:1");
    auto* header = Find<QTreeWidget>(&form, "lvUserTypes")->headerItem();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(header->text(c), QStringLiteral("wnd#08:%1").arg(c + 2));
    EXPECT_EQ(Find<QLabel>(&form, "Label1")->text(), "wnd#08:6");
    EXPECT_EQ(Find<QLabel>(&form, "Label3")->text(), "wnd#08:7");
    EXPECT_EQ(Find<QLabel>(&form, "Label2")->text(), "wnd#08:8");
    EXPECT_EQ(Find<QPushButton>(&form, "btnAdd")->text(), "wnd#08:10");
    EXPECT_EQ(Find<QPushButton>(&form, "btnCancel")->text(), "wnd#08:13");
    EXPECT_EQ(Find<QLineEdit>(&form, "edFileName")->property("filter").toString(), "wnd#08:14");
    EXPECT_EQ(Find<QCheckBox>(&form, "chkbShowExtraInfo")->text(), "wnd#08:15");
    EXPECT_EQ(Find<QCheckBox>(&form, "chkbShowExtraInfo")->toolTip(), "wnd#08:16");
}

// Each pass uses a fresh Language whose wnd#08 section is too short, opens two windows, and
// expects the warning exactly once.
TEST_F(TypesWindowTest, ShortLanguageSectionWarnsOnce) {
    for (const int lines : {12, 20}) {
        Language shortFile;
        ASSERT_TRUE(shortFile.LoadLanguageText(test::MakeLanguageText({{Wnd08, lines}})));
        AppServices services = Services(shortFile);
        std::vector<std::string> warnings;
        const LanguageWarning warn = [&](std::string_view section) { warnings.emplace_back(section); };
        TTickmindTypesForm first(services, m_manager, nullptr, warn);
        TTickmindTypesForm second(services, m_manager, nullptr, warn);
        EXPECT_EQ(warnings, std::vector<std::string>{"wnd#08"}) << lines;
    }
}

TEST_F(TypesWindowTest, RowsComeFromTheTypesFile) {
    // Work uses image 1 of the two-image file with the mark; Garden points at a file that is not
    // there.
    test::WriteBytes(TypesFile(), "[Work]\r\nFile=" + Ico() +
                                      "\r\nIndex=1\r\nExtraInfo=1\r\n\r\n[Garden]\r\nFile=" +
                                      m_dir.File("missing.ico") + "\r\nIndex=0\r\nExtraInfo=0\r\n");
    auto form = Open();
    auto* list = Find<QTreeWidget>(form.get(), "lvUserTypes");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QTreeWidgetItem* work = list->topLevelItem(0);
    EXPECT_EQ(work->text(0), "Work");
    EXPECT_EQ(work->text(1), QString::fromStdString(Ico()));
    EXPECT_EQ(work->text(2), "1");
    // The mark column shows a bullet for marked types and stays empty for the rest.
    EXPECT_EQ(work->text(3), QStringLiteral("\u2022"));
    EXPECT_TRUE(list->topLevelItem(1)->text(3).isEmpty());
    EXPECT_EQ(CentrePixel(work->icon(0), 16), Blue);
    EXPECT_FALSE(list->topLevelItem(1)->icon(0).isNull()); // the fallback picture
    // With nothing typed or selected, neither Add nor Delete can act.
    EXPECT_FALSE(Find<QPushButton>(form.get(), "btnAdd")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form.get(), "btnDelete")->isEnabled());

    // Selecting a row shows it in the fields, in changing mode.
    SelectRow(form.get(), 0);
    auto* name = Find<QLineEdit>(form.get(), "edName");
    EXPECT_EQ(name->text(), "Work");
    // The name cannot be edited while changing a row.
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(form.get(), "edFileName")->text(), QString::fromStdString(Ico()));
    auto* strip = Find<QListWidget>(form.get(), "imgscrlImages");
    EXPECT_EQ(strip->count(), 2);
    // The strip lists the file's images, and the stored Index 1 is the current one.
    EXPECT_EQ(strip->currentRow(), 1);
    EXPECT_TRUE(Find<QCheckBox>(form.get(), "chkbShowExtraInfo")->isChecked());
    EXPECT_EQ(Find<QPushButton>(form.get(), "btnAdd")->text(), "C&hange");
    EXPECT_TRUE(Find<QPushButton>(form.get(), "btnAdd")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(form.get(), "btnDelete")->isEnabled());

    // New empties the fields and goes back to adding.
    Click(form.get(), "btnNew");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    // Clearing the file name also clears the image strip.
    EXPECT_EQ(strip->count(), 0);
    EXPECT_EQ(Find<QPushButton>(form.get(), "btnAdd")->text(), "A&dd");
    EXPECT_FALSE(Find<QPushButton>(form.get(), "btnAdd")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form.get(), "btnDelete")->isEnabled());
}

// One name typed into the window and the message expected for it.
struct NameCase {
    const char* typed;
    const char* refusal; // empty when the name is accepted
};

// Prints the typed name, so a failing parameter is named in the test output.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << "\"" << c.typed << "\"";
}

class TypesWindowNameTest : public TypesWindowTest, public ::testing::WithParamInterface<NameCase> {};

// Every case starts from a file holding only Work and clicks Add with an OK answer ready, in case
// a message box appears.
TEST_P(TypesWindowNameTest, NameCheck) {
    test::WriteBytes(TypesFile(), "[Work]\r\nFile=\r\nIndex=0\r\nExtraInfo=0\r\n");
    auto form = Open();
    TypeName(form.get(), QString::fromUtf8(GetParam().typed));
    MessageDialogSeam::SetNextAnswer(MrOk);
    Click(form.get(), "btnAdd");
    const auto request = MessageDialogSeam::LastRequest();
    if (*GetParam().refusal) {
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->text, QString::fromUtf8(GetParam().refusal));
        EXPECT_EQ(request->kind, MsgKind::Information);
        EXPECT_EQ(request->buttons, MsgButtons(MsgButton::OK));
        EXPECT_EQ(request->caption, "!Tickmind 2.4");
        // A refused name leaves the rows as they were.
        EXPECT_EQ(RowNames(*form), std::vector<std::string>{"Work"});
    } else {
        EXPECT_FALSE(request.has_value());
        EXPECT_EQ(RowNames(*form), (std::vector<std::string>{"Work", GetParam().typed}));
    }
}

// An exact duplicate is refused but a name differing only in case is accepted; built-in names are
// refused in any case; only the single digits 0 to 4 are refused, so 5 and 42 pass.
INSTANTIATE_TEST_SUITE_P(
    TypesWindow, TypesWindowNameTest,
    ::testing::Values(NameCase{"Work", "A task type named Work already exists."}, NameCase{"work", ""},
                      NameCase{"general", "General is the name of a built-in task type."},
                      NameCase{"pHONE", "PHONE is the name of a built-in task type."},
                      NameCase{"Anniversary", "Anniversary is the name of a built-in task type."},
                      NameCase{"General 2", ""}, NameCase{"Żagle", ""},
                      // A digit 0 to 4 would read back as a built-in type, "^" would split a stored filter.
                      NameCase{"3", "3 cannot be the name of a task type: a single digit from 0 to 4 and the "
                                    "character ^ are kept for the task files."},
                      NameCase{"a^b", "a^b cannot be the name of a task type: a single digit from 0 to 4 and "
                                      "the character ^ are kept for the task files."},
                      NameCase{"5", ""}, NameCase{"42", ""}));

TEST_F(TypesWindowTest, BlankNamesCannotBeAdded) {
    auto form = Open();
    auto* add = Find<QPushButton>(form.get(), "btnAdd");
    // An empty name and a name of spaces alone both leave Add disabled.
    for (const char* typed : {"", "   "}) {
        TypeName(form.get(), QString::fromLatin1(typed));
        EXPECT_FALSE(add->isEnabled()) << '"' << typed << '"';
    }
    TypeName(form.get(), QStringLiteral("  Boat "));
    EXPECT_TRUE(add->isEnabled());
    Click(form.get(), "btnAdd");
    // The blanks around a name are not part of it.
    EXPECT_EQ(RowNames(*form), std::vector<std::string>{"Boat"});
}

// Changes stay in the window until OK, which writes every row to the types file in row order.
TEST_F(TypesWindowTest, AddChangeAndOkWriteTheFile) {
    test::WriteBytes(TypesFile(), "[Work]\r\nFile=\r\nIndex=0\r\nExtraInfo=1\r\n");
    auto form = Open();
    // Change: a new file, its second icon, no anniversary.
    SelectRow(form.get(), 0);
    Find<QLineEdit>(form.get(), "edFileName")->setText(QString::fromStdString(Ico()));
    // Picks image 1; clicking the check box clears the mark the file gave Work.
    Find<QListWidget>(form.get(), "imgscrlImages")->setCurrentRow(1);
    QTest::mouseClick(Find<QCheckBox>(form.get(), "chkbShowExtraInfo"), Qt::LeftButton);
    Click(form.get(), "btnAdd");
    // Add: two more types, the second with the anniversary mark.
    Click(form.get(), "btnNew");
    TypeName(form.get(), QStringLiteral("Dentist"));
    Click(form.get(), "btnAdd");
    Click(form.get(), "btnNew");
    TypeName(form.get(), QStringLiteral("Garden"));
    // Garden keeps the image index 0 the emptied fields start with.
    Find<QLineEdit>(form.get(), "edFileName")->setText(QString::fromStdString(Ico()));
    QTest::mouseClick(Find<QCheckBox>(form.get(), "chkbShowExtraInfo"), Qt::LeftButton);
    Click(form.get(), "btnAdd");
    // Add and Change alone do not touch the file.
    EXPECT_EQ(test::ReadBytes(TypesFile()), "[Work]\r\nFile=\r\nIndex=0\r\nExtraInfo=1\r\n"); // not yet

    Click(form.get(), "btnOK");
    // A result of 1 is an accepted dialog.
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(test::ReadBytes(TypesFile()), "[Work]\r\nFile=" + Ico() + "\r\nIndex=1\r\nExtraInfo=0\r\n" +
                                                "\r\n[Dentist]\r\nFile=\r\nIndex=0\r\nExtraInfo=0\r\n" +
                                                "\r\n[Garden]\r\nFile=" + Ico() +
                                                "\r\nIndex=0\r\nExtraInfo=1\r\n");
    // The manager has the new list at once; the main window rebuilds its pictures from it.
    EXPECT_EQ(m_manager.ImageIndex("Garden"), FirstUserTypeImage + 2);
    EXPECT_TRUE(m_manager.IsAnniversaryType("Garden"));
    EXPECT_FALSE(m_manager.IsAnniversaryType("Work"));
    // The folder of the file last shown is where the file dialog starts next time.
    EXPECT_EQ(m_settings.ReadSetting("Common", "UserTaskTypesRecentDir", ""), m_dir.Path().string());
}

TEST_F(TypesWindowTest, ChangingKeepsBytesTheUserDidNotTouch) {
    // A name and a file written by a Windows-1250 version keep their bytes when only the mark changes.
    const std::string name = "Rocznica \xB9", file = "C:\\Ikony\\\xB3\xF3\x64\xBC.ico";
    // The bytes are fed in raw, so a decoding and re-encoding step that changed them would show in
    // the file.
    test::WriteBytes(TypesFile(), "[" + name + "]\r\nFile=" + file + "\r\nIndex=3\r\nExtraInfo=0\r\n");
    auto form = Open();
    SelectRow(form.get(), 0);
    QTest::mouseClick(Find<QCheckBox>(form.get(), "chkbShowExtraInfo"), Qt::LeftButton);
    Click(form.get(), "btnAdd");
    Click(form.get(), "btnOK");
    EXPECT_EQ(test::ReadBytes(TypesFile()),
              "[" + name + "]\r\nFile=" + file + "\r\nIndex=3\r\nExtraInfo=1\r\n");
}

// Each row gives the stored setting, the scripted answer and check box, and whether a question, a
// deletion and which setting value follow.
TEST_F(TypesWindowTest, DeleteAsksOnlyWhenSetTo) {
    struct Case {
        const char* what;
        int confirmSetting;
        int answer;
        bool dontAskAgain;
        bool asked;
        bool deleted;
        int settingAfter;
    };
    for (const Case& c : {Case{"default: no question", 0, MrNo, false, false, true, 0},
                          Case{"answered No", 1, MrNo, false, true, false, 1},
                          Case{"answered Yes", 1, MrYes, false, true, true, 1},
                          Case{"Yes and do not ask again", 1, MrYes, true, true, true, 0}}) {
        // The Home section stops after its File line; it still loads as a second row.
        test::WriteBytes(TypesFile(), "[Work]\r\nFile=\r\nIndex=0\r\nExtraInfo=0\r\n\r\n[Home]\r\nFile=\r\n");
        WriteConfirmDelete(c.confirmSetting);
        // Clearing here keeps a question from an earlier pass from counting in this one.
        MessageDialogSeam::ClearLastRequest();
        MessageDialogSeam::SetNextAnswer(c.answer, c.dontAskAgain);
        auto form = Open();
        SelectRow(form.get(), 0);
        Click(form.get(), "btnDelete");
        const auto request = MessageDialogSeam::LastRequest();
        ASSERT_EQ(request.has_value(), c.asked) << c.what;
        if (c.asked) {
            EXPECT_EQ(request->text, "Do you really want to delete the task type Work?") << c.what;
            EXPECT_EQ(request->kind, MsgKind::Confirmation);
            EXPECT_EQ(request->buttons, MsgButton::Yes | MsgButton::No);
            // The question defaults to No and offers a check box to stop asking.
            EXPECT_EQ(request->defaultResult, MrNo);
            EXPECT_TRUE(request->withCheckBox);
        }
        const std::vector<std::string> left =
            c.deleted ? std::vector<std::string>{"Home"} : std::vector<std::string>{"Work", "Home"};
        EXPECT_EQ(RowNames(*form), left) << c.what;
        EXPECT_EQ(m_settings.ReadIntSetting("Settings\\Confirmation", "ConfirmDeleteTaskType", -1),
                  c.settingAfter)
            << c.what;
        MessageDialogSeam::ClearNextAnswer();
    }
}

TEST_F(TypesWindowTest, CancelAndEscWriteNothing) {
    const std::string before = "[Work]\r\nFile=x\r\nIndex=0\r\nExtraInfo=0\r\n\r\n[Home]\r\nFile=\r\n";
    // The manager starts with the same types as the file, so unchanged image indexes show that
    // closing without OK left it alone.
    m_manager.SetUserTypes(ParseTypesFile(before));
    for (const bool esc : {false, true}) {
        test::WriteBytes(TypesFile(), before);
        auto form = Open();
        TypeName(form.get(), QStringLiteral("Boat"));
        Click(form.get(), "btnAdd");
        SelectRow(form.get(), 0);
        Click(form.get(), "btnDelete");
        // Boat was added and Work deleted, so only pending rows have changed at this point.
        ASSERT_EQ(RowNames(*form), (std::vector<std::string>{"Home", "Boat"}));
        if (esc)
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            Click(form.get(), "btnCancel");
        EXPECT_FALSE(form->isVisible());
        // A result other than 1 means the dialog was not accepted.
        EXPECT_NE(form->result(), 1);
        EXPECT_EQ(test::ReadBytes(TypesFile()), before);
        // Boat never reached the manager, and Work keeps the first user picture.
        EXPECT_EQ(m_manager.ImageIndex("Boat"), GenericTypeImage);
        EXPECT_EQ(m_manager.ImageIndex("Work"), FirstUserTypeImage);
    }
}

// Cancel does not create a types file that was not there before.
TEST_F(TypesWindowTest, NoFileBeforeOkStaysWithoutFile) {
    auto form = Open();
    TypeName(form.get(), QStringLiteral("Boat"));
    Click(form.get(), "btnAdd");
    Click(form.get(), "btnCancel");
    EXPECT_FALSE(std::filesystem::exists(TypesFile()));
}

// Widths are stored under Common\UserTypes keyed by column number; a column without a stored width
// opens at 100.
TEST_F(TypesWindowTest, ColumnWidthsAreKept) {
    m_settings.WriteIntSetting("Common\\UserTypes", "2", 57);
    auto form = Open();
    auto* list = Find<QTreeWidget>(form.get(), "lvUserTypes");
    EXPECT_EQ(list->columnWidth(2), 57);
    EXPECT_EQ(list->columnWidth(0), 100);
    list->setColumnWidth(0, 140);
    // Widths are saved even when the window is closed with Cancel.
    Click(form.get(), "btnCancel");
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\UserTypes", "0", -1), 140);
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\UserTypes", "2", -1), 57);
}

} // namespace
} // namespace tickmind
