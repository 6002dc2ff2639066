/*
 * Converts between day numbers counted from 1899-12-30, whose fraction is the time of day, and
 * calendar parts. It also formats and parses them. SplitDayNumber checks and rounds every value
 * that DecomposeDateTime, IsValidDateTime and DayOfWeek read. ComposeDateTime goes the other way,
 * carrying the time away from zero for negative dates to match that split. SystemClock::Now builds
 * the current local time through ComposeDateTime.
 */
#include "date_time.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace tickmind {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so a leap day falls at the end of the shifted year.
    y -= m <= 2;
    // Floor division: year -1 lies in era -1, not era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, and 1 January (m + 9 = 10) gives (1530 + 2) /
    // 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Floor division again, so days before the era start land in the earlier era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year, because the computed year begins in
    // March.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr std::int64_t DaysFrom1970To1899 = 25569; // 1899-12-30 is day -25569 of the Unix epoch

// Splits a day number into whole days and milliseconds of the day, rounding to the millisecond.
bool SplitDayNumber(TDateTime value, std::int64_t& date, std::int64_t& msOfDay) {
    // NaN fails this test too, since every comparison with it is false.
    if (!(value > MinDateTime - 1.0 && value < MaxDateTime + 1.0)) return false;
    // Rounds to whole milliseconds: 0.5 gives 43200000.
    const auto ms = static_cast<std::int64_t>(std::nearbyint(value * static_cast<double>(MSecsPerDay)));
    date = ms / MSecsPerDay;
    // Division truncates toward zero and the time is taken from the magnitude: -1.25 gives day -1
    // at 06:00.
    msOfDay = (ms < 0 ? -ms : ms) % MSecsPerDay;
    // Rounding can carry a value just before midnight into the next day, and the range is checked
    // after that carry.
    return date >= static_cast<std::int64_t>(MinDateTime) && date <= static_cast<std::int64_t>(LastDay9999);
}

// The sign goes before the zeros: -5 at width 3 gives "-005".
void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i)
        out += '0';
    out += digits;
}

} // namespace

bool IsLeapYear(int year) {
    // 1900 is a common year and 2000 a leap year.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month gives 0, so no day passes the parser's day check.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

bool IsValidDateTime(TDateTime value) {
    std::int64_t date = 0, ms = 0;
    return SplitDayNumber(value, date, ms);
}

std::optional<DateParts> DecomposeDateTime(TDateTime value) {
    std::int64_t date = 0, ms = 0;
    if (!SplitDayNumber(value, date, ms)) return std::nullopt;
    DateParts p;
    CivilFromDays(date - DaysFrom1970To1899, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

double EncodeDate(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                               DaysFrom1970To1899);
}

// The parts are summed in milliseconds before dividing, so 12:00 gives exactly 0.5.
double EncodeTime(int hour, int minute, int second, int msec) {
    return static_cast<double>(hour * 3600000 + minute * 60000 + second * 1000 + msec) /
           static_cast<double>(MSecsPerDay);
}

TDateTime ComposeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const double date = EncodeDate(year, month, day);
    const double time = EncodeTime(hour, minute, second, msec);
    // 1899-12-29 06:00 gives -1 - 0.25 = -1.25, which SplitDayNumber splits back into day -1 and
    // 06:00.
    return date < 0 ? date - time : date + time;
}

TDateTime ComposeDateTime(const DateParts& p) {
    return ComposeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
}

int DayOfWeek(TDateTime value) {
    std::int64_t date = 0, ms = 0;
    if (!SplitDayNumber(value, date, ms)) return 0;
    // Day 0 (1899-12-30) was a Saturday.
    return static_cast<int>(((date % 7) + 7 + 6) % 7) + 1;
}

std::optional<TDateTime> ParseIsoDateTime(std::string_view text) {
    // Exactly len ASCII digits are required, so from_chars always reads all of them into an int.
    auto number = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > text.size()) return false;
        for (std::size_t i = pos; i < pos + len; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        std::from_chars(text.data() + pos, text.data() + pos + len, out);
        return true;
    };
    DateParts p;
    // The required part is "YYYY-MM-DD HH:MM", and "T" may stand in place of the space.
    if (!number(0, 4, p.year) || text.size() < 16 || text[4] != '-' || !number(5, 2, p.month) ||
        text[7] != '-' || !number(8, 2, p.day) || (text[10] != ' ' && text[10] != 'T') ||
        !number(11, 2, p.hour) || text[13] != ':' || !number(14, 2, p.minute))
        return std::nullopt;
    std::size_t pos = 16;
    // An optional ":SS" may follow, then an optional ".mmm" of exactly three digits, and nothing
    // after it. "…:05.6" is rejected.
    if (pos < text.size()) {
        if (text[pos] != ':' || !number(pos + 1, 2, p.second)) return std::nullopt;
        pos += 3;
        if (pos < text.size()) {
            if (text[pos] != '.' || !number(pos + 1, 3, p.msec) || pos + 4 != text.size())
                return std::nullopt;
        }
    }
    // Year 0 and 30 February are rejected. msec needs no check, since three digits cannot exceed
    // 999.
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > DaysInMonth(p.year, p.month) ||
        p.hour > 23 || p.minute > 59 || p.second > 59)
        return std::nullopt;
    return ComposeDateTime(p);
}

// Always writes seconds and milliseconds, a form ParseIsoDateTime reads back. A value outside the
// range gives "-".
std::string FormatIsoDateTime(TDateTime value) {
    const auto p = DecomposeDateTime(value);
    if (!p) return "-";
    std::string out;
    AppendPadded(out, p->year, 4);
    out += '-';
    AppendPadded(out, p->month, 2);
    out += '-';
    AppendPadded(out, p->day, 2);
    out += ' ';
    AppendPadded(out, p->hour, 2);
    out += ':';
    AppendPadded(out, p->minute, 2);
    out += ':';
    AppendPadded(out, p->second, 2);
    out += '.';
    AppendPadded(out, p->msec, 3);
    return out;
}

// Runs of d, M and y become numbers or names. Quoted text is copied without its quotes, and any
// other character is copied as it stands.
std::string FormatDate(TDateTime value, std::string_view pattern, bool withTime, const DateNames& names) {
    const auto p = DecomposeDateTime(value);
    if (!p) return "-";
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            std::size_t j = i + 1;
            if (j < pattern.size() && pattern[j] == '\'') { // '' is a literal quote
                out += '\'';
                i = j + 1;
                continue;
            }
            // An unclosed quote copies the rest of the pattern.
            while (j < pattern.size() && pattern[j] != '\'')
                out += pattern[j++];
            i = j + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // Index 0 is Sunday and 6 is Saturday, as DayOfWeek numbers them.
        const int weekday = DayOfWeek(value) - 1;
        if (c == 'd') {
            if (run == 1)
                AppendPadded(out, p->day, 1);
            else if (run == 2)
                AppendPadded(out, p->day, 2);
            else if (run == 3)
                out += names.shortDays[weekday];
            else
                out += names.longDays[weekday];
        } else if (c == 'M') {
            if (run == 1)
                AppendPadded(out, p->month, 1);
            else if (run == 2)
                AppendPadded(out, p->month, 2);
            else if (run == 3)
                out += names.shortMonths[p->month - 1];
            else
                out += names.longMonths[p->month - 1];
        } else if (c == 'y') {
            // One or two y's give the last two digits (2024 gives "24"). Longer runs give the year
            // padded to four digits.
            if (run <= 2)
                AppendPadded(out, p->year % 100, 2);
            else
                AppendPadded(out, p->year, 4);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    // The time is always 24-hour HH:MM, whatever the pattern holds.
    if (withTime) {
        out += ' ';
        AppendPadded(out, p->hour, 2);
        out += ':';
        AppendPadded(out, p->minute, 2);
    }
    return out;
}

TDateTime SystemClock::Now() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    // The tick reads the clock once per task: the local fields of a second are worked out once.
    thread_local std::time_t second = -1;
    thread_local std::tm local{};
    if (tv.tv_sec != second) {
        second = tv.tv_sec;
        localtime_r(&second, &local);
    }
    // A leap second (tm_sec 60) is clamped to 59, so EncodeTime never sees 60 seconds.
    // Microseconds divided by 1000 give 0 to 999 ms.
    return ComposeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(tv.tv_usec / 1000));
}

} // namespace tickmind
