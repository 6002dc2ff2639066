/*
 * Tests the report pipeline from tasks to files on disk. CollectReport walks each task's
 * activations in a period into rows, and each row points at one shared text entry per task.
 * BuildReportHtml and ReportHtmlBytes turn a report into an escaped page in a chosen charset, and
 * WriteReportFiles saves that page with a stylesheet and the shipped picture. The English language
 * is loaded once and shared by the row and page texts, so expected strings follow the shipped
 * English file. Other tests cover the refusal past the row and size limits, golden bytes, the
 * picture's header, and file modes and replacement on disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sys/stat.h>

#include "config/language.h"
#include "core/activation_rows.h"
#include "core/cycle.h"
#include "support/temp_dir.h"
#include "views/report_page.h"
#include "views/report_rows.h"
#include "views/report_scheme.h"
#include "views/view_tasks.h"

namespace tickmind {
namespace {

// Built on first use and shared by every test. A failed load is recorded as a test failure, but
// the language is still returned, so later checks fail instead of stopping the run.
const Language& English() {
    static const Language language = [] {
        Language l;
        EXPECT_TRUE(l.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/english.lng"));
        return l;
    }();
    return language;
}

using test::Add;
using test::At;

// A day-first format, so activation texts read like "13.12.2026 09:05 (Sunday)".
const ReportRowTexts& RowTexts() {
    static const ReportRowTexts texts = ReportRowTexts::From(English(), "dd.MM.yyyy");
    return texts;
}

// Each case sets some task options on a fresh task, and the Other column must match exactly:
// options are joined by " | " in a fixed order, and a minimised command gets a "(minimized)"
// suffix.
TEST(ReportRows, OtherColumnJoinsTheTaskOptions) {
    struct Case {
        const char* what;
        void (*set)(TTask&);
        const char* other;
    };
    const Case cases[] = {
        {"nothing", [](TTask&) {}, ""},
        {"every option with a minimised command",
         [](TTask& t) {
             t.NoWindow = t.MinimizeOthers = t.SendSMS = t.RunMinimized = true;
             // A delay of 5 shows as "after 5 min(s)". In the "mail at once" case it keeps its
             // default and no delay is written.
             t.WaitForSMS = 5;
             t.Command = "backup.sh --all";
         },
         "no window | minimize other windows | send e-mail/SMS after 5 min(s) | command: backup.sh --all "
         "(minimized)"},
        {"mail at once", [](TTask& t) { t.SendSMS = true; }, "send e-mail/SMS"},
        {"forced restart",
         [](TTask& t) {
             // A shutdown value built from a kind and a force flag is shown by its English name
             // between the markers, not as raw text.
             t.Command = ShutdownCommandValue({ShutdownKind::Reboot, true});
         },
         "command: ••• Shutdown and restart (force) •••"},
        {"log off", [](TTask& t) { t.Command = "\x95\x95\x95 8"; }, "command: ••• Logoff •••"},
        {"a damaged shutdown value names no kind", [](TTask& t) { t.Command = "\x95\x95\x95 x"; },
         "command: ••• •••"},
    };
    // A new default task per case, so options set in one case cannot leak into the next.
    for (const Case& c : cases) {
        TTask t;
        c.set(t);
        EXPECT_EQ(OtherColumnText(t, RowTexts()), c.other) << c.what;
    }
}

// Both the weekday name and the zero-padded day, month, hour and minute come from the English
// texts and the format given above.
TEST(ReportRows, ActivationColumnHasDateTimeAndWeekday) {
    EXPECT_EQ(ActivationColumnText(At(2026, 12, 13, 9, 5), RowTexts()), "13.12.2026 09:05 (Sunday)");
    EXPECT_EQ(ActivationColumnText(At(2027, 1, 1, 23, 59), RowTexts()), "01.01.2027 23:59 (Friday)");
}

TEST(ReportRows, RowsOfAPeriod) {
    // The clock is fixed at the period start, so states and the walk do not depend on the real
    // date.
    const FixedClock clock(At(2026, 12, 13, 12));
    TaskList tasks;
    // The CRLF in the text matters: only the first line is kept, followed by "...", as checked
    // below.
    Add(tasks, "daily", At(2026, 12, 13, 12), 1, 2, 1).Text = "first line\r\nsecond";
    Add(tasks, "single inside", At(2026, 12, 15, 8));
    Add(tasks, "single outside", At(2027, 1, 15, 8));
    Add(tasks, "ended", At(2026, 12, 14, 8)).Ended = true;
    Add(tasks, "in the Trash", At(2026, 12, 14, 8)).Removed = true;
    // Stop at 16 Dec 19:00 cuts this daily task off after its 16 Dec 18:00 row.
    Add(tasks, "stops midweek", At(2026, 12, 13, 18), 1, 2, 1).Stop = At(2026, 12, 16, 19);
    // This type is not in the selection passed below, so the task gives no row.
    Add(tasks, "other type", At(2026, 12, 14, 8)).Type = "Phone";
    // The last argument gives every task picture 4, as daily.picture shows.
    const Report r = CollectReport(tasks, At(2026, 12, 13, 12), At(2026, 12, 20, 12), {"general"}, clock,
                                   RowTexts(), [](const std::string&) { return 4; });
    std::vector<std::string> names;
    for (const ReportRow& row : r.rows) {
        // The first 16 characters are the date and time without the weekday, which keeps the
        // expected list short.
        names.push_back(r.tasks[row.entry].name + " " + row.activationText.substr(0, 16));
        // Each row carries ready-made text, which must equal a freshly formatted one for its time.
        EXPECT_EQ(row.activationText, ActivationColumnText(row.activation, RowTexts())); // the day cache
    }
    const std::vector<std::string> expected = {
        // The daily task's time at the very start is not after the start: seven rows, not eight.
        "stops midweek 13.12.2026 18:00", "daily 14.12.2026 12:00",         "stops midweek 14.12.2026 18:00",
        "single inside 15.12.2026 08:00", "daily 15.12.2026 12:00",         "stops midweek 15.12.2026 18:00",
        "daily 16.12.2026 12:00",         "stops midweek 16.12.2026 18:00", "daily 17.12.2026 12:00",
        "daily 18.12.2026 12:00",         "daily 19.12.2026 12:00",         "daily 20.12.2026 12:00"};
    EXPECT_EQ(names, expected);
    // Seven daily rows still make one task entry. Three tasks remain after the ended, removed,
    // outside and other-type ones drop out.
    ASSERT_EQ(r.TaskCount(), 3u); // counted once each
    // rows[1] is the first daily row in the expected order, and rows[3] is the single task.
    const ReportTaskTexts& daily = r.tasks[r.rows[1].entry];
    EXPECT_EQ(daily.text, "first line...");
    EXPECT_EQ(daily.state, 0);
    EXPECT_EQ(daily.picture, 4);
    EXPECT_EQ(r.tasks[r.rows[3].entry].state, 1);
}

// With the weekend rule and "no reminder when overdue", a copy moved back to a past Friday ends;
// the walk must end with it instead of returning to the same Friday for ever.
TEST(ReportRows, AnOverdueWeekendTaskEndsItsWalk) {
    // The clock is at Monday noon, so the Saturday and Sunday copies are already overdue.
    const FixedClock clock(At(2026, 12, 14, 12));
    TaskList tasks;
    TTask& t = Add(tasks, "weekend", At(2026, 12, 12, 9), 1, 2, 1); // daily from a Saturday
    t.NoWeekend = 1;
    t.DontRemindWhenOvertime = true;
    const Report r = CollectReport(tasks, At(2026, 12, 12), At(2026, 12, 26), {}, clock, RowTexts(), {});
    // Reaching this line shows that the walk ends. The bound is loose, since a daily task over 14
    // days gives about 15 rows.
    EXPECT_LT(r.RowCount(), 20u);
}

// Counts rows by walking ActivationRows directly, with no page texts or size check. A report under
// both limits must give the same count.
std::uint64_t RowsOfThePeriod(const TaskList& tasks, TDateTime from, TDateTime to, const Clock& clock) {
    ActivationRows rows(tasks, from, to, {}, clock);
    ForEachActivation(rows, [](const ActivationRow&) {});
    return rows.RowCount();
}

// A period that passes the row limit, or a page that would pass its size (a long text repeated
// on every row, escaped markup counted), is refused with nothing kept; one below both is listed.
TEST(ReportRows, AReportPastALimitIsRefusedWithNothingKept) {
    struct Case {
        const char* what;
        int unit;         // of a cycle of one
        double days;      // length of the period
        std::string text; // the task's one line of text
        bool tooLarge;
    };
    // Five years of minutes is 1826 days × 1440, about 2.6 million rows, past the limit. An hourly
    // year is about 8760 rows, so those cases differ only in page size: 2000 '&' each escape to
    // "&amp;" and pass the limit, while 2000 plain letters do not.
    const Case cases[] = {
        {"a one-minute task for a month", UnitMinute, 31, "short", false},
        {"a one-minute task for five years", UnitMinute, 5 * 365 + 1, "short", true},
        {"an hourly task with a long plain text for a year", UnitHour, 365, std::string(2000, 'a'), false},
        {"an hourly task whose text is long once escaped", UnitHour, 365, std::string(2000, '&'), true},
        {"an hourly task with a very long text", UnitHour, 365, std::string(10000, 'a'), true},
    };
    const TDateTime from = At(2026, 12, 1);
    const FixedClock clock(from);
    for (const Case& c : cases) {
        TaskList tasks;
        // Mode 1 with count 1 and the case's unit gives one activation per unit.
        Add(tasks, "often", from, 1, c.unit, 1).Text = c.text;
        const Report r = CollectReport(tasks, from, from + c.days, {}, clock, RowTexts(), {});
        EXPECT_EQ(r.tooLarge, c.tooLarge) << c.what;
        // A refused report keeps neither rows nor task entries, so nothing partial can be shown or
        // saved.
        if (c.tooLarge) {
            EXPECT_TRUE(r.rows.empty()) << c.what;
            EXPECT_TRUE(r.tasks.empty()) << c.what;
        } else {
            // Under both limits every activation of the period is listed.
            EXPECT_EQ(r.RowCount(), RowsOfThePeriod(tasks, from, from + c.days, clock)) << c.what;
            EXPECT_LE(r.RowCount(), ReportRowLimit) << c.what;
        }
    }
}

// The refusal rests on an estimate of the page: the page built must never be larger.
TEST(ReportPage, PageStaysWithinTheEstimateOfItsRows) {
    const ReportPageTexts texts = ReportPageTexts::From(English(), "dd.MM.yyyy");
    const ReportPeriod period{At(2026, 1, 1), At(2026, 1, 2), At(2026, 1, 1)};
    // The page of an empty report is the fixed frame. Subtracting its size leaves only what the
    // rows add.
    const std::string empty = BuildReportHtml({}, texts, period, "utf-8");
    Report r;
    // The three entries hold characters that escaping lengthens, empty texts, and 300 '<', which
    // escape to 1200 bytes.
    r.tasks.push_back({0, "a & b", "\"quoted\" <text>", "command: run \"x\"", -1, 0});
    r.tasks.push_back({1, "", "", "", -1, 1});
    r.tasks.push_back({2, std::string(300, '<'), "plain", "", -1, 1});
    const auto escapedSize = [](const ReportTaskTexts& t) {
        return EscapeHtml(t.name).size() + EscapeHtml(t.text).size() + EscapeHtml(t.other).size();
    };
    std::uint64_t estimate = 0;
    // The 3000 rows cycle over the three entries by i % 3. Each row adds the fixed per-row bytes
    // plus its entry's escaped texts, mirroring how the refusal estimates.
    for (std::uint32_t i = 0; i < 3000; ++i) {
        // The widest activation text a row carries: a long weekday name.
        r.rows.push_back({At(2026, 1, 1), i % 3, "31.12.2026 23:59 (Wednesday)"});
        estimate += ReportRowPageBytes + escapedSize(r.tasks[i % 3]);
    }
    const std::string page = BuildReportHtml(r, texts, period, "utf-8");
    // If the page grew past this, a report judged small enough could still build a page over the
    // size limit.
    EXPECT_LE(page.size() - empty.size(), estimate);
}

TEST(ReportPage, EscapesInsertedTexts) {
    // <, >, & and " are replaced; the single quote is left as it is.
    EXPECT_EQ(EscapeHtml("</table><script>a & \"b\"'"), "&lt;/table&gt;&lt;script&gt;a &amp; &quot;b&quot;'");
    Report r;
    r.tasks.push_back({0, "</table><script>", "1 < 2", "x\"y", -1, 1});
    r.rows.push_back({0, 0, "<date>"});
    const std::string page = BuildReportHtml(r, ReportPageTexts::From(English(), "dd.MM.yyyy"),
                                             {At(2026, 1, 1), At(2026, 1, 2), 0}, "x\"><b");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    // The hostile charset value must not reach the page as given.
    EXPECT_EQ(page.find("\"><b"), std::string::npos);
    // Inserted cells start with &nbsp; and end at </td>, with the name present only in escaped
    // form.
    EXPECT_NE(page.find("&nbsp;&lt;/table&gt;&lt;script&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("&nbsp;x&quot;y</td>"), std::string::npos);
}

TEST(ReportPage, CharsetOfTheSetting) {
    struct Case {
        const char* setting;
        const char* declared;
    };
    // Empty, unknown or markup-carrying settings fall back to utf-8. "UTF-8" is lower-cased, and
    // other known names keep the spelling given.
    const Case cases[] = {{"", "utf-8"},
                          {"UTF-8", "utf-8"},
                          {"windows-1250", "windows-1250"},
                          {"ISO-8859-2", "ISO-8859-2"},
                          {"x\"><b", "utf-8"},
                          {"no-such-charset", "utf-8"}};
    for (const Case& c : cases)
        EXPECT_EQ(ReportCharset(c.setting), c.declared) << c.setting;
}

TEST(ReportPage, ConversionWritesWhatTheCharsetLacksAsReferences) {
    // "Zażółć € 日" in UTF-8
    const std::string text = "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC \xE6\x97\xA5!";
    // Whatever the target charset lacks becomes a decimal character reference. windows-1250 has
    // the euro sign and ISO-8859-2 does not, while US-ASCII lacks every accented letter too. utf-8
    // returns the text unchanged.
    EXPECT_EQ(ConvertToCharset(text, "windows-1250"), "Za\xBF\xF3\xB3\xE6 \x80 &#26085;!");
    EXPECT_EQ(ConvertToCharset(text, "ISO-8859-2"), "Za\xBF\xF3\xB3\xE6 &#8364; &#26085;!");
    EXPECT_EQ(ConvertToCharset(text, "US-ASCII"), "Za&#380;&#243;&#322;&#263; &#8364; &#26085;!");
    EXPECT_EQ(ConvertToCharset(text, "utf-8"), text);
    // Large enough to need the output grown many times.
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += "\xE6\x97\xA5";
    // Each three-byte character becomes the eight-byte "&#26085;", so 5000 of them give 40000
    // bytes.
    EXPECT_EQ(ConvertToCharset(big, "windows-1250").size(), 5000u * 8);
}

// Over 14 and 15 December this gives three rows: the single task once, and the cyclic one on each
// day.
Report SmallReport() {
    const FixedClock clock(At(2026, 12, 13, 12));
    TaskList tasks;
    TTask& pay = Add(tasks, "Pay rent", At(2026, 12, 14, 8));
    pay.Text = "Transfer to the landlord\r\nAccount in the folder";
    pay.SendSMS = true;
    Add(tasks, "Stand-up", At(2026, 12, 14, 9, 30), 1, 2, 1).Command = "notify-send 'stand-up'";
    return CollectReport(tasks, At(2026, 12, 14), At(2026, 12, 15, 23, 59), {}, clock, RowTexts(), {});
}

TEST(ReportPage, GoldenPageAndStylesheets) {
    const Report report = SmallReport();
    ASSERT_EQ(report.RowCount(), 3u);
    const std::string html =
        ReportHtmlBytes(report, ReportPageTexts::From(English(), "dd.MM.yyyy"),
                        {At(2026, 12, 14), At(2026, 12, 15, 23, 59), At(2026, 12, 13, 12, 7)}, "");
    // The page and each stylesheet are compared byte for byte with the stored files.
    const std::string golden = std::string(TICKMIND_TEST_DATA) + "/report/";
    EXPECT_EQ(html, test::ReadBytes(golden + "small.html"));
    for (int scheme = 0; scheme < ReportSchemeCount; ++scheme)
        EXPECT_EQ(ReportStylesheet(scheme),
                  test::ReadBytes(golden + "scheme" + std::to_string(scheme) + ".css"))
            << scheme;
    // Scheme numbers -1, 4 and 7 give the same stylesheet as scheme 0.
    for (int other : {-1, 4, 7})
        EXPECT_EQ(ReportStylesheet(other), ReportStylesheet(0)) << other;

    // An empty report has the table without rows or separators.
    const std::string empty =
        BuildReportHtml({}, ReportPageTexts::From(English(), "dd.MM.yyyy"), {}, "utf-8");
    EXPECT_EQ(empty.find("R_row"), std::string::npos);
    // The exact bytes written for no rows: the opening tag, "\n\r\n" and the closing tag.
    EXPECT_NE(empty.find("class=\"R_table\">\n\r\n</table>\n"), std::string::npos);
}

// A 1 x 1 Windows bitmap, 4 bits per pixel, the 16-colour palette, 4724 pixels per metre,
// its one pixel palette entry 7.
TEST(ReportPage, ShippedDotPicture) {
    const std::string dot = test::ReadBytes(std::string(TICKMIND_RESOURCES) + "/dot.bmp");
    ASSERT_EQ(dot.size(), 122u);
    // Reads a little-endian 32-bit value at a byte offset, starting from the last byte.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(dot[at + static_cast<std::size_t>(i)]);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(dot[at]) |
                                     static_cast<unsigned char>(dot[at + 1]) << 8);
    };
    EXPECT_EQ(dot.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 122u);
    // Pixel data starts at 118: a 14-byte file header, a 40-byte info header and 16 palette
    // entries of 4 bytes (14 + 40 + 64).
    EXPECT_EQ(u32(10), 118u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 1u);
    EXPECT_EQ(u32(22), 1u);
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 4u);
    // Compression 0 means the pixels are stored uncompressed.
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(38), 4724u);
    EXPECT_EQ(u32(42), 4724u);
    const std::uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                       0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(u32(54 + 4 * i), palette[i]) << i; // stored as B, G, R, 0
    // At 4 bits per pixel the one pixel is the high half of the first data byte. Rows pad to 4
    // bytes, hence the 122-byte file.
    EXPECT_EQ(static_cast<unsigned char>(dot[118]) >> 4, 7);
}

TEST(ReportPage, WritesTheThreeFiles) {
    test::TempDir dir;
    const std::string dot = std::string(TICKMIND_RESOURCES) + "/dot.bmp";
    // Arguments are the folder, the page's name, the page bytes, the scheme and the picture to
    // copy. The stylesheet written is that scheme's.
    ASSERT_TRUE(WriteReportFiles(dir.Path().string(), ReportHtmlName, "<html>", 2, dot).ok);
    EXPECT_EQ(test::ReadBytes(dir.File("TickmindReport.html")), "<html>");
    EXPECT_EQ(test::ReadBytes(dir.File("TickmindReport.css")), ReportStylesheet(2));
    EXPECT_EQ(test::ReadBytes(dir.File("dot.bmp")), test::ReadBytes(dot));
    // A folder that does not exist fails before anything is written.
    EXPECT_FALSE(WriteReportFiles(dir.File("missing"), ReportHtmlName, "<html>", 0, dot).ok);
}

// New report files take the user's umask, as any file they make (a weekly page served from
// cron must be readable); an existing page keeps its mode; data files stay private whatever the
// umask.
TEST(ReportPage, NewFilesTakeTheUmaskAndDataFilesStayPrivate) {
    const std::string dot = std::string(TICKMIND_RESOURCES) + "/dot.bmp";
    const auto modeOf = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    };
    // umask is process-wide, so it is saved here and restored after the loop to keep later tests
    // unaffected.
    const mode_t saved = ::umask(022);
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}, mode_t{002}}) {
        ::umask(mask);
        test::TempDir dir;
        ASSERT_TRUE(WriteReportFiles(dir.Path().string(), ReportHtmlName, "<html>", 1, dot).ok);
        for (const char* name : {"TickmindReport.html", "TickmindReport.css", "dot.bmp"})
            EXPECT_EQ(modeOf(dir.File(name)), 0666 & ~mask) << name << " under umask " << std::oct << mask;
        ASSERT_TRUE(WriteFileAtomically(dir.File("tasks.dat"), "data").ok);
        // Data files written atomically get 0600 under every mask tried.
        EXPECT_EQ(modeOf(dir.File("tasks.dat")), 0600u) << "umask " << std::oct << mask;

        ::chmod(dir.File("TickmindReport.html").c_str(), 0640);
        ASSERT_TRUE(WriteReportFiles(dir.Path().string(), ReportHtmlName, "<html>again", 1, dot).ok);
        // Rewriting an existing page keeps the mode set by chmod rather than applying the umask
        // again.
        EXPECT_EQ(modeOf(dir.File("TickmindReport.html")), 0640u);
    }
    ::umask(saved);
}

TEST(ReportPage, SavingAgainReplacesOnlyWhatChanged) {
    test::TempDir dir;
    const std::string dot = std::string(TICKMIND_RESOURCES) + "/dot.bmp";
    // A replaced file is a new one (temporary file and rename): its inode tells.
    const auto inode = [&](const char* name) {
        struct stat st {};
        EXPECT_EQ(::stat(dir.File(name).c_str(), &st), 0) << name;
        return st.st_ino;
    };
    ASSERT_TRUE(WriteReportFiles(dir.Path().string(), ReportHtmlName, "<html>1", 2, dot).ok);
    const auto page = inode("TickmindReport.html"), css = inode("TickmindReport.css"),
               picture = inode("dot.bmp");

    // Only the page changed, so only its inode changes; the stylesheet and picture files are left
    // in place.
    ASSERT_TRUE(WriteReportFiles(dir.Path().string(), ReportHtmlName, "<html>2", 2, dot).ok);
    EXPECT_EQ(test::ReadBytes(dir.File("TickmindReport.html")), "<html>2");
    EXPECT_NE(inode("TickmindReport.html"), page);
    EXPECT_EQ(inode("TickmindReport.css"), css);
    EXPECT_EQ(inode("dot.bmp"), picture);

    // Another scheme, and a picture changed by hand: both are written again.
    test::WriteBytes(dir.File("dot.bmp"), "edited");
    // The check compares contents, not just presence, so a hand-edited picture is replaced and a
    // new scheme rewrites the stylesheet.
    ASSERT_TRUE(WriteReportFiles(dir.Path().string(), ReportHtmlName, "<html>2", 3, dot).ok);
    EXPECT_EQ(test::ReadBytes(dir.File("TickmindReport.css")), ReportStylesheet(3));
    EXPECT_EQ(test::ReadBytes(dir.File("dot.bmp")), test::ReadBytes(dot));
}

} // namespace
} // namespace tickmind
