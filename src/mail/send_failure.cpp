/*
 * Joins the heading, the details and the failed reminder's name into the text of a warning task.
 */
#include "send_failure.h"

#include "core/task.h"

namespace tickmind {

std::unique_ptr<TTask> MakeMailWarningTask(std::string_view heading, std::string_view details,
                                           std::string_view taskName, TDateTime now) {
    std::string text(heading);
    text += "\r\n\r\n";
    text += details;
    // Trailing CR LF pairs are removed, so details ending with a reply line leave no blank lines
    // before the name. Example: "x\r\n" leaves "x", followed by "\r\n\r\n" and the name.
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")
        text.resize(text.size() - 2);
    if (!taskName.empty()) {
        text += "\r\n\r\n";
        text += taskName;
    }
    return MakeWarningTask(std::move(text), now);
}

} // namespace tickmind
