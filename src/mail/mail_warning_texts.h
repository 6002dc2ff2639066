#pragma once
// The words of a failed send's warning task, taken from the language in use when the send
// starts.
#include <map>
#include <string>

#include "platform/mail_transport.h"

namespace tickmind {

class Language;

struct MailWarningTexts {
    std::string heading; // the first line (message 2700)
    // The details of the failures the program words itself (no recipient address among them); a
    // failure without a text here keeps the transport's English one.
    std::map<MailFailure, std::string> failures;
};

// Message 2700 and, after the designed lines of the reminder window's section, one line per
// failure; an older language file without those lines gives their English text.
MailWarningTexts ReadMailWarningTexts(const Language& language);

} // namespace tickmind
