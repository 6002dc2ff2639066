#pragma once
// The program's log for failures the user is not shown (a fired task's command that did not
// start, a convenience file that could not be written): qCWarning(lcTickmind) goes to stderr.
#include <QLoggingCategory>

namespace tickmind {

Q_DECLARE_LOGGING_CATEGORY(lcTickmind)

} // namespace tickmind
