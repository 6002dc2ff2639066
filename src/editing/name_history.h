#pragma once
// names.dat: the task names the user has given, one a line, sorted without regard to case and
// without duplicates, offered by the task editor's name box.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"

namespace tickmind {

inline constexpr std::string_view NamesFileName = "names.dat";

class NameHistory {
  public:
    // The order of the names; it must not tell apart names that differ only in letter case. The
    // window gives the user's collation; without one, ASCII letters without regard to case.
    using Order = std::function<bool(std::string_view, std::string_view)>;

    // A missing file is an empty history; damaged lines (empty ones) are skipped.
    static NameHistory Read(const std::string& path, Order order = {});
    static NameHistory Parse(std::string_view bytes, Order order = {});

    // False when the name is empty or already there (compared without regard to ASCII case).
    bool Add(std::string_view name);
    bool Contains(std::string_view name) const;
    const std::vector<std::string>& Names() const { return m_names; }

    // CR LF after each name; written whole or not at all.
    std::string Compose() const;
    WriteResult Write(const std::string& path) const;

  private:
    bool Less(std::string_view a, std::string_view b) const;

    std::vector<std::string> m_names; // sorted
    Order m_order;
};

// A value kept on one line of the task file: every CR and LF becomes a blank.
std::string SingleLine(std::string_view text);
// A multi-line text as the task file keeps it: every line break, whatever its form, as CR LF.
std::string CrLfLines(std::string_view text);

} // namespace tickmind
