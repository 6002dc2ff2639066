/*
 * Turns stored page and band values into the numbers the windows use.
 */
#include "core/settings_keys.h"

#include "core/values.h"

namespace tickmind {

int ActivePageOf(std::string_view stored) {
    // Only an exact single digit counts: "01" or " 1" falls back to All.
    if (stored == "0" || stored == "1" || stored == "2") return stored[0] - '0';
    return 1;
}

int BandTagOf(std::string_view stored) {
    if (stored == "Task") return keys::TaskBandTag;
    if (stored == "Clipboard") return keys::ClipboardBandTag;
    if (stored == "Others") return keys::OthersBandTag;
    return ReadInteger(stored, 0);
}

} // namespace tickmind
