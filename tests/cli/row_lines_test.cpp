#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "cli/row_lines.h"

namespace tickmind {
namespace {

// The writer's lines against the date-time formatting they stand for, for times in time order
// (the day is reused) and out of order, endings of every short length and a long one, and
// enough lines to go out in several writes.
TEST(RowLines, EachLineIsTheFormattedTimeAndItsEnding) {
    std::mt19937_64 rng(77);
    std::vector<TDateTime> times;
    // Day numbers of every kind: before 1899-12-30 (negative), its first days, today's, the last
    // day of the calendar, and outside the calendar.
    const double days[] = {-693593, -1000.25, -1, 0, 1, 46357, 46358, 2958465, 2958466, 3e6, -7e5};
    // Milliseconds that round up into the next second, minute and day, ties included.
    const double offsets[] = {0, 0.4, 0.5, 1.5, 999.5, 59999.5, 86399999.4, 86399999.5, 86399999.9};
    for (double day : days)
        for (double ms : offsets)
            times.push_back(day + (day < 0 ? -ms : ms) / 86400000.0);
    for (int i = 0; i < 300000; ++i)
        times.push_back(std::uniform_real_distribution<double>(46000, 46400)(rng));
    times.push_back(std::numeric_limits<double>::quiet_NaN());
    for (bool ordered : {false, true}) {
        if (ordered)
            std::sort(times.begin(), times.end(), [](double a, double b) { return a < b || std::isnan(b); });
        std::ostringstream out;
        std::string expected;
        cli::RowLineWriter lines(out);
        for (std::size_t i = 0; i < times.size(); ++i) {
            const std::string ending = "\t" + std::string(i % 41, static_cast<char>('a' + i % 26)) + "\n";
            lines.Add(times[i], ending);
            expected += FormatIsoDateTime(times[i]) + ending;
        }
        lines.Append("end\n");
        EXPECT_TRUE(lines.Flush());
        ASSERT_EQ(out.str().size(), expected.size() + 4);
        EXPECT_TRUE(out.str() == expected + "end\n") << "ordered " << ordered;
    }
}

} // namespace
} // namespace tickmind
