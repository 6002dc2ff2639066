// The yardstick for the occurrences command: reads a tasks.dat written by make_workload.py and
// writes the same kind of lines ("YYYY-MM-DD hh:mm:ss.zzz", ID, name) for a period, with
// closed-form arithmetic on whole minutes and a counting sort by minute. It knows only the cycle
// forms of the workload and none of the drift of the real computation: it measures how fast the
// lines can be made, it does not check them.
//
//     tickmind-rows-reference DIR/tasks.dat "2026-12-01 00:00" "2027-01-01 00:00" > /dev/null
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each parsed task keeps only what Rows needs; ending is built once at read time, so every output
// row is the 23-byte stamp followed by a plain copy of ending.
struct Task {
    std::int64_t startMinute = 0; // minutes since 1970-01-01
    // mode picks the branch in Rows: 1 is a fixed step of c2 units, with c1 from 0 to 3 indexing
    // minute, hour, day or week; 3 takes c1 as a weekday bit mask; any other mode is a month form,
    // where mode 2 uses c1 as a day number, c1 5 fires once a year and c1 4 fires monthly on the
    // start's day.
    int mode = 0, c1 = 0, c2 = 0;
    std::string ending; // "\tID\tname\n"
};

// Days since 1970-01-01, with the year counted from March so that leap day comes last, and whole
// 400-year eras of 146097 days; for example 1970-03-01 gives era 4, yoe 370, doy 0 and so 59.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: day 59 gives mp 0, so month 3, day 1, year 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

int DaysInMonth(int y, int m) {
    static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return m == 2 && leap ? 29 : len[m - 1];
}

// A malformed argument gives -1, and a time before 1970 gives a negative minute; main turns both
// away through its from < 0 test.
std::int64_t ParseMinute(const char* text) { // "YYYY-MM-DD hh:mm"
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) != 5) return -1;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 1440 + h * 60 + mi;
}

// Key lines build up a task in t until a PlaySndAgain= line, or a blank line after an ID, closes
// the record and appends it.
std::vector<Task> ReadTasks(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Task> tasks;
    std::string line, id, name;
    Task t;
    auto value = [&](const char* key) -> const char* {
        const std::size_t n = std::strlen(key);
        return line.compare(0, n, key) == 0 ? line.c_str() + n : nullptr;
    };
    auto number = [](const char* v, auto& out) { std::from_chars(v, v + std::strlen(v), out); };
    while (std::getline(in, line)) {
        // Dropping the CR lets files with CRLF line ends match the keys and parse the numbers.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const char* v = nullptr;
        if ((v = value("ID=")))
            id = v;
        else if ((v = value("Name=")))
            name = v;
        else if ((v = value("Start="))) {
            double days = 0; // the workload writes "." decimals
            number(v, days);
            // Rounds the day count to the nearest whole minute, then moves the origin so that the
            // result counts minutes from 1970-01-01.
            t.startMinute = std::llround(days * 1440) - std::int64_t{25569} * 1440;
        } else if ((v = value("CycleMode=")))
            number(v, t.mode);
        else if ((v = value("Cycle_1=")))
            number(v, t.c1);
        else if ((v = value("Cycle_2=")))
            number(v, t.c2);
        else if (value("PlaySndAgain=") || (line.empty() && !id.empty())) {
            t.ending = "\t" + id + "\t" + name + "\n";
            tasks.push_back(t);
            // Resetting t and id keeps one record's cycle fields and ID out of the next; a blank
            // line then closes nothing until a new ID= arrives.
            t = Task{};
            id.clear();
        }
    }
    return tasks;
}

// Calls add(minute) for the task's activations in (from, to].
template <class Add> void Rows(const Task& t, std::int64_t from, std::int64_t to, Add add) {
    const std::int64_t start = t.startMinute;
    // The double modulo keeps the time of day in 0..1439 for starts before 1970: start -10 gives
    // 1430 and startDay -1.
    const std::int64_t timeOfDay = ((start % 1440) + 1440) % 1440;
    const std::int64_t startDay = (start - timeOfDay) / 1440;
    if (t.mode == 1 && t.c1 <= 3) {
        static const std::int64_t unit[4] = {1, 60, 1440, 10080};
        const std::int64_t step = unit[t.c1] * t.c2;
        std::int64_t m = start;
        // Jumps to the first step after from: start 0, step 60 and from 130 give 0 + (2 + 1) * 60
        // = 180.
        if (m <= from) m += ((from - m) / step + 1) * step;
        for (; m <= to; m += step)
            add(m);
    } else if (t.mode == 3) {
        // Begins one day early; any day that comes too soon is then dropped by the m > from and m
        // >= start test.
        const std::int64_t fromDay = std::max(from, start) / 1440 - 1;
        for (std::int64_t day = fromDay; day * 1440 + timeOfDay <= to; ++day) {
            const std::int64_t m = day * 1440 + timeOfDay;
            // Day 0 maps to 4, so Sunday is 0 and bit n of c1 stands for weekday n.
            const int weekday = static_cast<int>(((day % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
            if (m > from && m >= start && (t.c1 >> weekday & 1)) add(m);
        }
    } else {
        int y = 0, mo = 0, d = 0;
        CivilFromDays(startDay, y, mo, d);
        int fy = 0, fm = 0, fd = 0;
        CivilFromDays(from / 1440, fy, fm, fd);
        // Walks month by month from the month that holds from, and stops at the first month whose
        // first day lies after to.
        for (int year = fy, month = fm;; ++month) {
            if (month > 12) month = 1, ++year;
            const int len = DaysInMonth(year, month);
            int day = 0;
            if (t.mode == 2)
                day = t.c1 == 32 ? len : t.c1 == 31 ? len - 1 : std::min(t.c1 + 1, len);
            else if (t.c1 == 5 && month == mo)
                day = mo == 2 && d == 29 && year > y ? 28 : d; // 29 February stays 28th
            else if (t.c1 == 4)
                day = std::min(d, len);
            const std::int64_t base = DaysFromCivil(year, static_cast<unsigned>(month), 1) * 1440;
            if (base > to) break;
            // Day 0 means no activation this month, for example the yearly form in any month other
            // than the start's.
            if (day == 0) continue;
            const std::int64_t m = base + (day - 1) * 1440 + timeOfDay;
            // Unlike the weekday form, the start minute itself is excluded here (m > start).
            if (m > from && m > start && m <= to) add(m);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: tickmind-rows-reference TASKS.DAT \"YYYY-MM-DD hh:mm\" \"YYYY-MM-DD hh:mm\"\n");
        return 2;
    }
    const std::vector<Task> tasks = ReadTasks(argv[1]);
    const std::int64_t from = ParseMinute(argv[2]), to = ParseMinute(argv[3]);
    // The same test catches parse failures, because ParseMinute gives -1.
    if (from < 0 || to < from) {
        std::fprintf(stderr, "tickmind-rows-reference: bad period\n");
        return 2;
    }
    // Counting sort by minute: count, then place the task numbers.
    const auto minutes = static_cast<std::size_t>(to - from + 1);
    // After the first pass, start[k + 1] holds the row count of minute from + k; after the prefix
    // sums, start[k] is that minute's first slot. Counts 2, 0, 1 become 0, 2, 2, 3.
    std::vector<std::uint32_t> start(minutes + 1, 0);
    for (const Task& t : tasks)
        Rows(t, from, to, [&](std::int64_t m) { ++start[static_cast<std::size_t>(m - from) + 1]; });
    for (std::size_t i = 1; i <= minutes; ++i)
        start[i] += start[i - 1];
    std::vector<std::uint32_t> order(start[minutes]);
    // Both passes must call add for the same minutes, so that each minute fills exactly its
    // counted slots; within a minute, rows keep task order.
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::uint32_t i = 0; i < tasks.size(); ++i)
        Rows(tasks[i], from, to,
             [&](std::int64_t m) { order[fill[static_cast<std::size_t>(m - from)]++] = i; });

    // When the next row would not fit, the buffer is written out and reused.
    std::vector<char> buffer(1 << 20);
    std::size_t used = 0;
    char stamp[64];
    std::size_t counted = 0;
    // Marks each task the first time it gives a row, so counted is the number of distinct tasks
    // with rows.
    std::vector<bool> seen(tasks.size());
    for (std::size_t k = 0; k < minutes; ++k) {
        if (start[k] == start[k + 1]) continue;
        const std::int64_t m = from + static_cast<std::int64_t>(k);
        int y = 0, mo = 0, d = 0;
        CivilFromDays(m / 1440, y, mo, d);
        // The stamp is exactly 23 characters, and only those 23 are copied, without the NUL.
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:00.000", y, mo, d,
                      static_cast<int>(m % 1440 / 60), static_cast<int>(m % 60));
        for (std::uint32_t r = start[k]; r < start[k + 1]; ++r) {
            const Task& t = tasks[order[r]];
            if (used + 23 + t.ending.size() > buffer.size()) {
                std::fwrite(buffer.data(), 1, used, stdout);
                used = 0;
            }
            std::memcpy(buffer.data() + used, stamp, 23);
            std::memcpy(buffer.data() + used + 23, t.ending.data(), t.ending.size());
            used += 23 + t.ending.size();
            if (!seen[order[r]]) seen[order[r]] = true, ++counted;
        }
    }
    std::fwrite(buffer.data(), 1, used, stdout);
    // The summary follows the rows on stdout.
    std::printf("%zu tasks, %u rows\n", counted, start[minutes]);
    // A failed final flush gives exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
