#pragma once
// The lines of the occurrences command, "YYYY-MM-DD hh:mm:ss.zzz" and a task's own ending,
// gathered in one large buffer that goes out in big writes. Rows come in time order, so a row
// of the same day reuses the date already formatted.
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "core/date_time.h"

namespace tickmind::cli {

class RowLineWriter {
  public:
    explicit RowLineWriter(std::ostream& out);
    // The date-time exactly as FormatIsoDateTime gives it, then `ending`.
    void Add(TDateTime activation, std::string_view ending);
    void Append(std::string_view text);
    // Writes what is buffered; false when the stream failed.
    bool Flush();

  private:
    static constexpr std::int64_t Unset = INT64_MAX / 2; // no day formatted yet
    void Reserve(std::size_t bytes);
    void AddOutside(TDateTime activation, std::string_view ending);

    std::ostream& m_out;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::int64_t m_dayStartMs = Unset; // the first millisecond of the day whose "YYYY-MM-DD " m_date holds
    char m_date[11] = {};
};

} // namespace tickmind::cli
