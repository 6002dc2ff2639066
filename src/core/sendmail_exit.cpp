/*
 * Words the outcome of a failed sendmail call: statuses 64 to 78 map onto a fixed table, and the
 * failure message adds the first line of the error output.
 */
#include "sendmail_exit.h"

namespace tickmind {
namespace {

constexpr std::string_view ExitTexts[] = {
    "command line usage error",  // 64
    "data format error",         // 65
    "cannot open input",         // 66
    "addressee unknown",         // 67
    "host name unknown",         // 68
    "service unavailable",       // 69
    "internal software error",   // 70
    "system error",              // 71
    "critical OS file missing",  // 72
    "cannot create output file", // 73
    "input/output error",        // 74
    "temporary failure",         // 75
    "remote error in protocol",  // 76
    "permission denied",         // 77
    "configuration error",       // 78
};

} // namespace

std::string SendmailExitText(int status) {
    // The table is ordered by status, so 64 is index 0 and 78 index 14.
    if (status >= 64 && status <= 78) return std::string(ExitTexts[status - 64]);
    return "exit status " + std::to_string(status);
}

std::string SendmailFailure(std::string_view what, std::string_view errorOutput) {
    std::string text(what);
    // This is npos when there is no line break, so substr keeps the whole output.
    const std::size_t end = errorOutput.find_first_of("\r\n");
    std::string_view first = errorOutput.substr(0, end);
    while (!first.empty() && first.back() == ' ')
        first.remove_suffix(1);
    // At most 300 characters are kept after trailing spaces go, and an empty first line adds
    // nothing.
    if (!first.empty()) text += ": " + std::string(first.substr(0, 300));
    return "Call of sendmail failed (" + text + ").";
}

} // namespace tickmind
