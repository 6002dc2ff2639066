/*
 * Reads the day texts of the year from an INI-style document and builds the information panel's
 * first line. Load reads the whole file, and ForDay looks up a month and day and resolves the
 * prefix. DayLine puts the formatted date before that prefix and text, and DayLineTracker
 * remembers the last calendar day seen, so the line is rebuilt once per day.
 */
#include "info_dat.h"

#include <algorithm>
#include <cmath>

#include "core/file_io.h"
#include "core/text_encoding.h"

namespace tickmind {
namespace {

// Carets are swapped before DisplayText runs, so a value like "New^Year" reaches the panel as "New
// Year".
std::string CaretsToBlanks(std::string_view value) {
    std::string out(value);
    std::replace(out.begin(), out.end(), '^', ' ');
    return DisplayText(out);
}

} // namespace

InfoDat InfoDat::Load(const std::string& path) {
    ReadResult read = ReadWholeFile(path);
    return read.ok() ? InfoDat(std::move(read.bytes)) : InfoDat();
}

DayText InfoDat::ForDay(int month, int day) const {
    const std::string value = m_doc.ReadString(std::to_string(month), std::to_string(day), "");
    if (value.empty()) return {};
    // The value is split at its first colon only. "3:Feast: day" takes the prefix from key "3" and
    // the text "Feast: day", while a value without a colon takes the default prefix under key "0".
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos)
        return {CaretsToBlanks(m_doc.ReadString("prefixes", "0", "")), CaretsToBlanks(value)};
    const std::string key = value.substr(0, colon);
    return {CaretsToBlanks(m_doc.ReadString("prefixes", key, "")), CaretsToBlanks(value.substr(colon + 1))};
}

std::string DayLine(TDateTime today, const InfoDat& info, std::string_view longDatePattern,
                    const DateNames& names) {
    const auto parts = DecomposeDateTime(today);
    if (!parts) return {};
    const DayText day = info.ForDay(parts->month, parts->day);
    return FormatDate(today, longDatePattern, false, names) + "<b>" + day.prefix + day.text + "</b>";
}

bool DayLineTracker::IsNewDay(TDateTime now) {
    const auto parts = DecomposeDateTime(now);
    if (!parts) return false;
    // Flooring the encoded date gives one whole-day number for every moment of a calendar day, so
    // only a change of date makes this return true.
    const auto day = static_cast<std::int64_t>(std::floor(EncodeDate(parts->year, parts->month, parts->day)));
    if (m_lastDay == day) return false;
    m_lastDay = day;
    return true;
}

} // namespace tickmind
