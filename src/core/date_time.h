#pragma once
// Day numbers as the data files store them: days since 1899-12-30 in local wall time,
// the fraction being the time of day. Negative values keep a positive time fraction
// (-1.25 is 1899-12-29 06:00), as the stored format defines.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tickmind {

using TDateTime = double;

inline constexpr double OneMinute = 1.0 / 1440.0;
inline constexpr double OneHour = 1.0 / 24.0;
inline constexpr double OneSecond = 1.0 / 86400.0;
inline constexpr std::int64_t MSecsPerDay = 86400000;

// 0001-01-01 and 9999-12-31, the range in which a day number names a real date.
inline constexpr double MinDateTime = -693593.0;
inline constexpr double MaxDateTime = 2958466.0; // exclusive: 9999-12-31 24:00
inline constexpr double LastDay9999 = 2958465.0; // 9999-12-31 00:00

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
    bool operator==(const DateParts&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// True when the value decomposes into a date of the years 1 to 9999.
bool IsValidDateTime(TDateTime value);

// Rounds to the millisecond first, so 08:59:59.9996 decomposes as 09:00:00.000.
// Values outside the valid range give nullopt.
std::optional<DateParts> DecomposeDateTime(TDateTime value);

// Day number of a date at midnight; the day must exist (callers clamp first).
double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second, int msec);
// Date and time joined by the sign rule of the format: date + time, or date - time for negative dates.
TDateTime ComposeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
TDateTime ComposeDateTime(const DateParts& parts);

// 1 = Sunday ... 7 = Saturday; 0 for a value outside the valid range.
int DayOfWeek(TDateTime value);

// Parses "YYYY-MM-DD hh:mm[:ss[.zzz]]" (a "T" may stand for the blank).
std::optional<TDateTime> ParseIsoDateTime(std::string_view text);
// "YYYY-MM-DD hh:mm:ss.zzz"; "-" for a value that names no date.
std::string FormatIsoDateTime(TDateTime value);

// Names used by the long patterns; English unless the caller gives the locale's.
struct DateNames {
    std::array<std::string, 7> shortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> shortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonths{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
};

// Formats the date part with a locale date pattern (d dd ddd dddd M MM MMM MMMM yy yyyy,
// text in single quotes, '' for a quote) and appends " hh:nn" (two-digit hour and minute)
// when withTime is set.
std::string FormatDate(TDateTime value, std::string_view pattern, bool withTime = true,
                       const DateNames& names = DateNames{});

// "Now" in local wall time, injectable so that tests never depend on the real date.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual TDateTime Now() const = 0;
};

class SystemClock final : public Clock {
  public:
    TDateTime Now() const override;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(TDateTime now) : m_now(now) {}
    TDateTime Now() const override { return m_now; }
    void Set(TDateTime now) { m_now = now; }
    void Advance(double days) { m_now += days; }

  private:
    TDateTime m_now;
};

} // namespace tickmind
