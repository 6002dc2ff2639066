#pragma once
// Runs a scope under a decimal-comma locale, as the desktop program runs for many of its users.
// The locales come from the build folder (LOCPATH, set by CTest), so no machine skips the test.
#include <clocale>
#include <string>

namespace tickmind::test {

class CommaLocale {
  public:
    explicit CommaLocale(const char* name = "pl_PL.UTF-8") : m_saved(std::setlocale(LC_ALL, nullptr)) {
        m_active =
            std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",";
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when the locale could not be loaded: the test must fail, not pass under "C".
    bool Active() const { return m_active; }

  private:
    std::string m_saved;
    bool m_active = false;
};

} // namespace tickmind::test
