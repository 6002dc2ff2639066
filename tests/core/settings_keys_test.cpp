// The settings catalogue: what a stored ranged setting reads as, out-of-range and damaged values
// included, and that every list and band key has a section and a default in range.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/settings_keys.h"
#include "core/settings_store.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

using test::TempDir;

// Each row writes the stored text, then reads it back through the key's range check.
TEST(SettingsKeys, ViewSettingsOutsideTheirRangeReadAsTheDefault) {
    struct Row {
        IntKey key;
        const char* stored; // nullptr: no such line
        std::int32_t read;
    };
    const keys::ListKeys& hot = keys::Lists[0];
    const keys::ListKeys& all = keys::Lists[1];
    // From these rows, column widths keep 35 to 3000 with a default of 100. Style keeps 0 to 3
    // with a default of 3. SortColumn keeps -1 to 2, and -1 is also its default. Band width
    // defaults differ per band (128, 73, 403), with 4999 kept and 5000 refused.
    const Row rows[] = {
        {hot.ColumnWidth(0), nullptr, 100},
        {hot.ColumnWidth(0), "35", 35},
        {hot.ColumnWidth(1), "34", 100},
        {hot.ColumnWidth(2), "3000", 3000},
        {hot.ColumnWidth(3), "3001", 100},
        {hot.ColumnWidth(4), "-200", 100},
        {hot.ColumnWidth(4), "wide", 100},
        {all.Style(), nullptr, 3},
        {all.Style(), "0", 0},
        {all.Style(), "2", 2},
        {all.Style(), "4", 3},
        {all.Style(), "-1", 3},
        {all.SortColumn(), "-1", -1},
        {all.SortColumn(), "2", 2},
        {all.SortColumn(), "3", -1},
        {all.SortColumn(), "-2", -1},
        {keys::Bands[0].width, nullptr, 128},
        {keys::Bands[1].width, "0", 73},
        {keys::Bands[2].width, "4999", 4999},
        {keys::Bands[2].width, "5000", 403},
        {keys::TabsPos, "3", 3},
        {keys::TabsPos, "4", 2},
        // The balloon's seconds: one default for the settings page and the main window.
        {keys::BalloonTooltipHideTime, nullptr, 10},
        {keys::BalloonTooltipHideTime, "0", 10},
        {keys::BalloonTooltipHideTime, "9", 10},
        {keys::BalloonTooltipHideTime, "500", 10},
        {keys::BalloonTooltipHideTime, "25", 25},
        {keys::BalloonTooltipHideTime, "60", 60},
        // Flags have no range: any value but 0 is on, as before.
        {all.GridLines(), "5", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key.section) + "\\" + std::string(r.key.key) + "=" +
                     (r.stored ? r.stored : "-"));
        // A fresh folder per row keeps an earlier row's line from being read.
        TempDir dir;
        const SettingsStore store(dir.File("Tickmind.ini"));
        if (r.stored) {
            ASSERT_TRUE(store.WriteSetting(r.key.section, r.key.key, r.stored));
        }
        EXPECT_EQ(Read(store, r.key), r.read);
    }
}

TEST(SettingsKeys, ActivePageAndBandTagsReadTheirStoredForms) {
    struct Row {
        const char* stored;
        int page;
        int band;
    };
    // The page keeps 0 to 2 and turns anything else into 1. The band tag reads digits and the
    // exact names "Task", "Others" and "Clipboard". A leading space or lowercase "task" gives 0,
    // while "01" still reads as 1.
    const Row rows[] = {
        {"0", 0, 0},      {"1", 1, 1},         {"2", 2, 2},    {"3", 1, 3},
        {"", 1, 0},       {" 1", 1, 0},        {"01", 1, 1},   {"Task", 1, keys::TaskBandTag},
        {"Others", 1, 2}, {"Clipboard", 1, 1}, {"task", 1, 0}, {"x", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(ActivePageOf(r.stored), r.page);
        EXPECT_EQ(BandTagOf(r.stored), r.band);
    }
}

TEST(SettingsKeys, EveryListAndBandKeyIsDeclaredOnceWithADefaultInItsRange) {
    // The set holds "section\key" strings; a failed insert means a key was declared twice.
    std::set<std::string> seen;
    auto declared = [&](const IntKey& k) {
        SCOPED_TRACE(std::string(k.section) + "\\" + std::string(k.key));
        EXPECT_TRUE(seen.insert(std::string(k.section) + "\\" + std::string(k.key)).second);
        // Checked leaving the default unchanged shows the default lies inside the key's range.
        EXPECT_EQ(k.Checked(k.def), k.def);
    };
    for (const keys::ListKeys& list : keys::Lists) {
        for (int c = 0; c < keys::ListKeys::ColumnCount; ++c)
            declared(list.ColumnWidth(c));
        for (const IntKey& k : {list.Style(), list.GridLines(), list.DefaultFont(), list.SortColumn(),
                                list.Ascending(), list.SpecialSort()})
            declared(k);
    }
    for (const keys::BandKeys& band : keys::Bands) {
        declared(band.width);
        declared(band.newLine);
        // Each band's default stored tag must name a known band, not fall back to 0.
        EXPECT_NE(BandTagOf(band.band.def), 0) << band.band.key;
    }
}

} // namespace
} // namespace tickmind
