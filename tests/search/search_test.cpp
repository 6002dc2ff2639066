// Which tasks a search finds, the history file, the result list's steps, and the worker
// searching its copy while the live tasks change underneath.
#include <gtest/gtest.h>

#include <QMutex>
#include <atomic>

#include "core/task.h"
#include "search/search_history.h"
#include "search/search_results.h"
#include "search/search_thread.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Builds the options used by every case; only the pattern is moved in, and the last member chooses
// the task types "General" and "Spotkanie", so a record of any other type cannot be found in these
// cases.
SearchOptions Options(std::string pattern, bool caseSensitive = false, bool names = true, bool texts = true,
                      bool trash = false) {
    return {std::move(pattern), caseSensitive, names, texts, trash, {"General", "Spotkanie"}};
}

TEST(SearchMatch, Table) {
    // Each record gives id, name, text, type and then two flags; the first flag marks a task in
    // the Trash, as the "Trash asked" case shows.
    const SearchRecord task{1, "xABCx", "", "General", false, false};
    const SearchRecord polish{2, "ŻABA w stawie", "Łódź, ulica Żeromskiego", "Spotkanie", false, false};
    const SearchRecord cp1250{3,
                              "\xBF"
                              "aba",
                              "",
                              "General",
                              false,
                              false}; // "żaba" as Windows wrote it
    // The pattern "word" appears only in this record's text, so it is found only when texts are
    // searched.
    const SearchRecord textOnly{4, "name", "the Word inside", "General", false, false};
    const SearchRecord trashed{5, "in the bin", "", "General", true, false};
    // Same name as the first record, but its type is outside the chosen list, so the type filter
    // alone rejects it.
    const SearchRecord otherType{6, "xABCx", "", "Deleted type", false, false};
    // Type names are compared without case: "SPOTKANIE" still counts as the chosen "Spotkanie".
    const SearchRecord typeCase{7, "xABCx", "", "SPOTKANIE", false, false};
    // A negative id is not found even though name and type match, as the "removed for good" case
    // expects.
    const SearchRecord gone{-10, "xABCx", "", "General", false, false};
    const SearchRecord cp1250Text{8, "meeting", "Spotkanie w \xA3odzi", "General", false, false}; // "Łodzi"
    struct Case {
        const char* label;
        SearchOptions options;
        // Held by reference; the records above live for the whole test, so the references in the
        // array stay valid.
        const SearchRecord& record;
        bool found;
    } const cases[] = {
        {"without case", Options("abc"), task, true},
        {"with case", Options("abc", true), task, false},
        {"with case, same letters", Options("ABC", true), task, true},
        {"Polish lower finds upper", Options("żaba"), polish, true},
        {"Polish in the text", Options("ŁÓDŹ"), polish, true},
        {"Polish with case", Options("żaba", true), polish, false},
        {"Windows-1250 name", Options("ŻAB"), cp1250, true},
        {"Windows-1250 name with case", Options("żab", true), cp1250, true},
        {"Windows-1250 name with case, other case", Options("ŻAB", true), cp1250, false},
        {"Windows-1250 text with case", Options("Łodzi", true, false, true), cp1250Text, true},
        {"Windows-1250 text with case, other case", Options("łodzi", true, false, true), cp1250Text, false},
        {"text only when texts", Options("word", false, true, false), textOnly, false},
        {"text found", Options("word"), textOnly, true},
        {"names off", Options("name", false, false, true), textOnly, false},
        {"Trash not asked", Options("bin"), trashed, false},
        {"Trash asked", Options("bin", false, true, true, true), trashed, true},
        {"type not chosen", Options("abc"), otherType, false},
        {"type without case", Options("abc"), typeCase, true},
        {"removed for good", Options("abc"), gone, false},
    };
    // Converting to upper case and the quicker comparison without conversion agree.
    for (const Case& c : cases) {
        // The label tags each failure, and the added note on the second check tells which matcher
        // disagreed with the expected result.
        EXPECT_EQ(SearchMatcher(c.options, LocaleUpperCase()).Matches(c.record), c.found) << c.label;
        EXPECT_EQ(LocaleMatcher(c.options).Matches(c.record), c.found) << c.label << " (without conversion)";
    }
}

TEST(SearchHistory, FirstUseOrderWithoutCaseAndOneLineEach) {
    // The folder gives the history file a place of its own for this test.
    test::TempDir dir;
    SearchHistory history(LocaleUpperCase());
    EXPECT_TRUE(history.Add("żaba"));
    EXPECT_TRUE(history.Add("alpha"));
    // Repeats differing only in case are refused and return false, so the first spelling entered
    // is the one kept.
    EXPECT_FALSE(history.Add("ŻABA"));
    EXPECT_FALSE(history.Add("Alpha"));
    EXPECT_FALSE(history.Add(""));
    EXPECT_TRUE(history.Add("two\r\nlines"));
    // The CR and LF inside an entry each become a space, so every entry fits on one line of the
    // file.
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"żaba", "alpha", "two  lines"}));
    ASSERT_TRUE(history.Write(dir.File("searches.dat")).ok);
    // Entries are written in the order first added, each ending in CR LF.
    EXPECT_EQ(test::ReadBytes(dir.File("searches.dat")), "żaba\r\nalpha\r\ntwo  lines\r\n");

    SearchHistory read(LocaleUpperCase());
    read.Read(dir.File("searches.dat"));
    EXPECT_EQ(read.Entries(), history.Entries());
}

TEST(SearchHistory, DamagedFilesGiveWhatIsUsable) {
    // The bytes include NULs, so the string below takes an explicit length of sizeof minus one,
    // which drops only the array's terminator.
    static constexpr char Binary[] = "\x7f"
                                     "ELF\x02\x01\n\0\0\0\nword\n";
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> entries;
    } const cases[] = {
        {"binary", std::string(Binary, sizeof Binary - 1), {"word"}},
        {"one 1 MB line", std::string(1 << 20, 'a') + "\nshort", {"short"}},
        {"LF and CR LF, repeats", "one\ntwo\r\nONE\n\n", {"one", "two"}},
    };
    for (const Case& c : cases) {
        SearchHistory history(LocaleUpperCase());
        history.Parse(c.bytes);
        EXPECT_EQ(history.Entries(), c.entries) << c.label;
    }
    std::string huge;
    for (int i = 0; i < 5000; ++i)
        huge += "entry " + std::to_string(i) + "\n";
    SearchHistory history(LocaleUpperCase());
    history.Parse(huge);
    // The newest entries stay, in their order.
    ASSERT_EQ(history.Entries().size(), MaxSearchEntries);
    // With a cap of N, the last N of the 5000 lines stay, so the first kept is "entry 5000-N".
    EXPECT_EQ(history.Entries().front(), "entry " + std::to_string(5000 - MaxSearchEntries));
    EXPECT_EQ(history.Entries().back(), "entry 4999");
}

// A full history keeps remembering: the oldest entry makes way, and may come back later as new.
TEST(SearchHistory, AFullHistoryDropsItsOldestEntry) {
    SearchHistory history(LocaleUpperCase());
    for (std::size_t i = 0; i < MaxSearchEntries; ++i)
        ASSERT_TRUE(history.Add("entry " + std::to_string(i)));
    // The history is at its cap here, yet a repeat is still refused rather than stored.
    EXPECT_FALSE(history.Add("ENTRY 7")); // still there, whatever the case
    // Adding at the cap drops the oldest entry, "entry 0", so the front becomes "entry 1".
    EXPECT_TRUE(history.Add("newest"));
    std::vector<std::string> entries = history.Entries();
    ASSERT_EQ(entries.size(), MaxSearchEntries);
    EXPECT_EQ(entries.front(), "entry 1");
    EXPECT_EQ(entries.back(), "newest");
    EXPECT_FALSE(history.Contains("entry 0"));
    // "entry 0" has left, so this spelling counts as new and is placed last, pushing out "entry
    // 1".
    EXPECT_TRUE(history.Add("Entry 0"));
    entries = history.Entries();
    EXPECT_EQ(entries.front(), "entry 2");
    EXPECT_EQ(entries.back(), "Entry 0");
    // Compose gives the file text; "entry 2" plus CR LF is exactly the 9 characters compared.
    EXPECT_EQ(history.Compose().substr(0, 9), "entry 2\r\n");
}

TEST(SearchResults, NextAndPrevWalkTheHits) {
    SearchResults results;
    EXPECT_FALSE(results.CanNext());
    EXPECT_FALSE(results.CanPrev());
    for (std::int32_t id : {10, 20, 30, 40, 20})
        results.Add(id);
    EXPECT_EQ(results.Ids(), (std::vector<std::int32_t>{10, 20, 30, 40}));
    // Closing the window without choosing: F3 reveals the first hit.
    EXPECT_EQ(results.Next(), 10);
    EXPECT_FALSE(results.CanPrev());
    ASSERT_TRUE(results.SetPosition(2)); // the third hit chosen
    EXPECT_EQ(results.Next(), 40);
    EXPECT_FALSE(results.CanNext());
    // At the end Next gives nothing and the position stays on the last hit, so the Prev below
    // returns 30.
    EXPECT_EQ(results.Next(), std::nullopt);
    EXPECT_EQ(results.Prev(), 30);
    EXPECT_EQ(results.Prev(), 20);
    EXPECT_EQ(results.Prev(), 10);
    EXPECT_FALSE(results.CanPrev());
    // Four hits allow positions 0 to 3; 4 is refused.
    EXPECT_FALSE(results.SetPosition(4));
    results.Clear();
    EXPECT_EQ(results.Position(), -1);
    EXPECT_FALSE(results.CanNext());
}

// The worker reads its own copy: the live list may be changed and freed while it runs.
TEST(SearchWorker, SearchesItsCopyWhileTheTasksChange) {
    auto tasks = std::make_unique<TaskList>();
    for (int i = 0; i < 20000; ++i) {
        auto task = std::make_unique<TTask>();
        task->Name = i % 7 == 0 ? "needle " + std::to_string(i) : "hay " + std::to_string(i);
        task->Text = std::string(200, 'x');
        task->Type = "General";
        tasks->Append(std::move(task));
    }
    // The worker gets a snapshot taken before any change below, and the pattern is matched without
    // case, so "NEEDLE" finds "needle".
    TSearchThr worker(SnapshotForSearch(*tasks), LocaleMatcher(Options("NEEDLE")));
    std::vector<int> hits;
    // The connections are direct, so the slots run on the worker's thread; the mutex guards the
    // hit list and the flag is atomic.
    QMutex mutex;
    std::atomic<bool> finished{false};
    QObject receiver;
    QObject::connect(
        &worker, &TSearchThr::hit, &receiver,
        [&](int index) {
            QMutexLocker lock(&mutex);
            hits.push_back(index);
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &TSearchThr::searchFinished, &receiver, [&](bool) { finished = true; },
        Qt::DirectConnection);
    worker.start();
    // What the tick and an import do meanwhile: change records, then replace the whole list.
    for (std::size_t i = 0; i < tasks->Size(); i += 3)
        (*tasks)[i].Name = "changed";
    // Frees the live list while the worker may still be running.
    tasks.reset();
    worker.wait();
    EXPECT_TRUE(finished);
    // Every seventh index from 0 to 19999 is a needle: 19999 is 7 times 2857, so there are 2857 +
    // 1 = 2858 hits.
    ASSERT_EQ(hits.size(), 2858u);
    for (int index : hits)
        EXPECT_EQ(worker.Record(index).name.rfind("needle", 0), 0u);
}

} // namespace
} // namespace tickmind
