#pragma once
// The warning task that tells the user a reminder's e-mail was not sent.
#include <memory>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace tickmind {

class TTask;

// The warning task of a failed send: the heading (message 2700), then the details; the failed
// reminder's name closes the text so the user knows which one it was.
std::unique_ptr<TTask> MakeMailWarningTask(std::string_view heading, std::string_view details,
                                           std::string_view taskName, TDateTime now);

} // namespace tickmind
