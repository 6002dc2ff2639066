#pragma once
// How a failed call of sendmail is told: its exit status in words (sysexits.h) and the message.
#include <string>
#include <string_view>

namespace tickmind {

// The words for an exit status of 64-78; other statuses as "exit status N".
std::string SendmailExitText(int status);

// "Call of sendmail failed (" + what + ")." with the first line of its error output, if any.
std::string SendmailFailure(std::string_view what, std::string_view errorOutput);

} // namespace tickmind
