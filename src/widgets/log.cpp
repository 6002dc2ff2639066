#include "log.h"

namespace tickmind {

Q_LOGGING_CATEGORY(lcTickmind, "tickmind")

} // namespace tickmind
