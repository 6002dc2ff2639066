/*
 * Buffers occurrence lines in a 1 MB block, each an activation's date-time followed by a
 * caller-given ending. Tables in detail::Times hold the texts for every minute of the day, every
 * second and every millisecond. The writer caches the current day's date text together with that
 * day's start in milliseconds, so rows within the day are copied, not formatted. Flush hands the
 * buffer to the stream and reports the stream's state.
 */
#include "row_lines.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

namespace tickmind::cli {
namespace {

constexpr std::size_t BufferBytes = std::size_t{1} << 20;

// Writes v as two digits, so v must lie in 0 to 99.
char* TwoDigits(char* p, std::int64_t v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

} // namespace

namespace detail {

TimeTexts::TimeTexts() {
    // Entry m is "hh:mm"; for example 754 gives "12:34".
    for (int m = 0; m < 1440; ++m) {
        TwoDigits(minutes[m], m / 60);
        minutes[m][2] = ':';
        TwoDigits(minutes[m] + 3, m % 60);
    }
    for (int sec = 0; sec < 60; ++sec) {
        seconds[sec][0] = ':';
        TwoDigits(seconds[sec] + 1, sec);
        // Entry sec is ":ss." with the dot ready for the milliseconds; for example 7 gives ":07.".
        seconds[sec][3] = '.';
    }
    for (int ms = 0; ms < 1000; ++ms) {
        millis[ms][0] = static_cast<char>('0' + ms / 100);
        // Three digits with leading zeros; for example 45 gives "045".
        TwoDigits(millis[ms] + 1, ms % 100);
    }
}

const TimeTexts Times;

} // namespace detail

RowLineWriter::RowLineWriter(std::ostream& out) : m_out(out), m_buffer(BufferBytes) {}

void RowLineWriter::Reserve(std::size_t bytes) {
    if (m_used + bytes <= m_buffer.size()) return;
    Flush();
    // Flush empties the buffer first. The buffer grows only for a piece larger than itself, and it
    // keeps the larger size afterwards.
    if (bytes > m_buffer.size()) m_buffer.resize(bytes);
}

void RowLineWriter::Append(std::string_view text) {
    Reserve(text.size());
    std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
    m_used += text.size();
}

void RowLineWriter::AddSlow(TDateTime activation, std::string_view ending) {
    // The same split into day and milliseconds as the date-time decomposition, rounding included.
    if (!(activation > MinDateTime - 1.0 && activation < MaxDateTime + 1.0))
        return AddOutside(activation, ending);
    const auto all =
        static_cast<std::int64_t>(detail::RoundToWhole(activation * static_cast<double>(MSecsPerDay)));
    std::int64_t ms = all - m_dayStartMs;
    // Rows come in time order: most lie in the day of the row before.
    if (ms < 0 || ms >= MSecsPerDay || all < 0) {
        const std::int64_t day = all / MSecsPerDay;
        if (all < 0 || day < static_cast<std::int64_t>(MinDateTime) ||
            day > static_cast<std::int64_t>(LastDay9999))
            return AddOutside(activation, ending);
        const std::string text = FormatIsoDateTime(activation);
        // Only the first sizeof m_date bytes of the full text are kept.
        std::memcpy(m_date, text.data(), sizeof m_date);
        m_dayStartMs = day * MSecsPerDay;
        ms = all - m_dayStartMs;
    }
    Reserve(23 + ending.size());
    char* p = m_buffer.data() + m_used;
    std::memcpy(p, m_date, sizeof m_date);
    p += sizeof m_date;
    p = PutTime(p, ms);
    if (ending.size() <= detail::ShortEnding)
        detail::CopyShort(p, ending.data(), ending.size());
    else
        std::memcpy(p, ending.data(), ending.size());
    m_used += 23 + ending.size();
}

// Days before 1 January of year 1 or after the calendar's end, and negative day numbers, whose
// milliseconds count backwards: the full formatting.
void RowLineWriter::AddOutside(TDateTime activation, std::string_view ending) {
    // Clearing the cached day forces the next in-range row to rebuild its date text.
    m_dayStartMs = Unset;
    Append(FormatIsoDateTime(activation));
    Append(ending);
}

bool RowLineWriter::Flush() {
    if (m_used > 0) m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
    // m_used is reset even when the write fails; the stream's state carries the failure back to
    // the caller.
    m_used = 0;
    return static_cast<bool>(m_out);
}

} // namespace tickmind::cli
