#include "row_lines.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

namespace tickmind::cli {
namespace {

constexpr std::size_t BufferBytes = std::size_t{1} << 20;

char* TwoDigits(char* p, std::int64_t v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

} // namespace

RowLineWriter::RowLineWriter(std::ostream& out) : m_out(out), m_buffer(BufferBytes) {}

void RowLineWriter::Reserve(std::size_t bytes) {
    if (m_used + bytes <= m_buffer.size()) return;
    Flush();
    if (bytes > m_buffer.size()) m_buffer.resize(bytes);
}

void RowLineWriter::Append(std::string_view text) {
    Reserve(text.size());
    std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
    m_used += text.size();
}

void RowLineWriter::Add(TDateTime activation, std::string_view ending) {
    // The same split into day and milliseconds as the date-time decomposition, rounding included.
    bool valid = activation > MinDateTime - 1.0 && activation < MaxDateTime + 1.0;
    std::int64_t day = 0, ms = 0;
    if (valid) {
        const auto all =
            static_cast<std::int64_t>(std::nearbyint(activation * static_cast<double>(MSecsPerDay)));
        day = all / MSecsPerDay;
        ms = (all < 0 ? -all : all) % MSecsPerDay;
        valid =
            day >= static_cast<std::int64_t>(MinDateTime) && day <= static_cast<std::int64_t>(LastDay9999);
    }
    if (!valid) {
        Append(FormatIsoDateTime(activation));
        Append(ending);
        return;
    }
    if (day != m_day) {
        const std::string text = FormatIsoDateTime(activation);
        std::memcpy(m_date, text.data(), sizeof m_date);
        m_day = day;
    }
    Reserve(23 + ending.size());
    char* p = m_buffer.data() + m_used;
    std::memcpy(p, m_date, sizeof m_date);
    p += sizeof m_date;
    p = TwoDigits(p, ms / 3600000);
    *p++ = ':';
    p = TwoDigits(p, ms / 60000 % 60);
    *p++ = ':';
    p = TwoDigits(p, ms / 1000 % 60);
    *p++ = '.';
    const std::int64_t milli = ms % 1000;
    *p++ = static_cast<char>('0' + milli / 100);
    p = TwoDigits(p, milli % 100);
    std::memcpy(p, ending.data(), ending.size());
    m_used += 23 + ending.size();
}

bool RowLineWriter::Flush() {
    if (m_used > 0) m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
    m_used = 0;
    return static_cast<bool>(m_out);
}

} // namespace tickmind::cli
