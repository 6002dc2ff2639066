#pragma once
// info.dat, texts for the days of the year, and the first line of the information panel.
// Sections "1" to "12" are months with keys "1" to "31"; a value is a text or "prefix key:text";
// section "prefixes" holds the prefixes, key "0" the default one. "^" stands for a blank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/ini_file.h"

namespace tickmind {

inline constexpr std::string_view InfoDatFileName = "info.dat";

struct DayText {
    std::string prefix; // UTF-8, carets already blanks
    std::string text;
    bool operator==(const DayText&) const = default;
};

class InfoDat {
  public:
    InfoDat() = default; // no file: every day is empty
    explicit InfoDat(std::string bytes) : m_doc(std::move(bytes)) {}
    // A missing or unreadable file is an empty one.
    static InfoDat Load(const std::string& path);

    DayText ForDay(int month, int day) const;

  private:
    IniDocument m_doc;
};

// The first panel line in panel markup: the date in the long pattern, then the day's prefix and
// text in bold.
std::string DayLine(TDateTime today, const InfoDat& info, std::string_view longDatePattern,
                    const DateNames& names = DateNames{});

// Tells when the day line is due: the first call and the first call on each later calendar day.
class DayLineTracker {
  public:
    bool IsNewDay(TDateTime now);
    void Reset() { m_lastDay.reset(); }

  private:
    std::optional<std::int64_t> m_lastDay;
};

} // namespace tickmind
