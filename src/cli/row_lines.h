#pragma once
// The lines of the occurrences command, "YYYY-MM-DD hh:mm:ss.zzz" and a task's own ending,
// gathered in one large buffer that goes out in big writes. Rows come in time order, so a row
// of the same day reuses the date already formatted.
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "core/date_time.h"

namespace tickmind::cli {

namespace detail {

// "hh:mm" of every minute of the day, ":ss." of every second of a minute and "zzz" of every
// millisecond of a second: a line's time is three copies.
struct TimeTexts {
    char minutes[1440][5];
    char seconds[60][4];
    char millis[1000][4];
    TimeTexts();
};
extern const TimeTexts Times;

// Rounds to the nearest whole number, ties to even, as nearbyint does in the default rounding
// mode, for |x| below 2^51 (every date-time in milliseconds is), without a library call.
inline double RoundToWhole(double x) {
    constexpr double Magic = 6755399441055744.0; // 1.5 * 2^52: the sum keeps no fraction
    return (x + Magic) - Magic;
}

inline constexpr std::size_t ShortEnding = 32;

// n bytes, n at most ShortEnding, in two overlapping copies of fixed size.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

} // namespace detail

class RowLineWriter {
  public:
    explicit RowLineWriter(std::ostream& out);
    // The date-time exactly as FormatIsoDateTime gives it, then `ending`. Inline for the rows of
    // the day before, which are nearly all of them.
    void Add(TDateTime activation, std::string_view ending) {
        const double all = detail::RoundToWhole(activation * static_cast<double>(MSecsPerDay));
        const double ms = all - static_cast<double>(m_dayStartMs);
        if (ms >= 0 && ms < static_cast<double>(MSecsPerDay) && ending.size() <= detail::ShortEnding &&
            m_used + 23 + detail::ShortEnding <= m_buffer.size()) {
            char* p = m_buffer.data() + m_used;
            std::memcpy(p, m_date, sizeof m_date);
            p = PutTime(p + sizeof m_date, static_cast<std::int64_t>(ms));
            detail::CopyShort(p, ending.data(), ending.size());
            m_used += 23 + ending.size();
            return;
        }
        AddSlow(activation, ending);
    }
    void Append(std::string_view text);
    // Writes what is buffered; false when the stream failed.
    bool Flush();

  private:
    static constexpr std::int64_t Unset = INT64_MAX / 2; // no day formatted yet
    void Reserve(std::size_t bytes);
    void AddSlow(TDateTime activation, std::string_view ending);
    void AddOutside(TDateTime activation, std::string_view ending);
    static char* PutTime(char* p, std::int64_t msOfDay) {
        const auto ms = static_cast<std::uint32_t>(msOfDay); // below 86,400,000: cheaper division
        const std::uint32_t minute = ms / 60000, rest = ms - minute * 60000;
        const std::uint32_t second = rest / 1000, milli = rest - second * 1000;
        std::memcpy(p, detail::Times.minutes[minute], 5);
        std::memcpy(p + 5, detail::Times.seconds[second], 4);
        std::memcpy(p + 9, detail::Times.millis[milli], 3);
        return p + 12;
    }

    std::ostream& m_out;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::int64_t m_dayStartMs = Unset; // the first millisecond of the day whose "YYYY-MM-DD " m_date holds
    char m_date[11] = {};
};

} // namespace tickmind::cli
