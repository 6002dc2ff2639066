/*
 * Reads the heading and the per-failure wording of a failed send's warning task from the language.
 * Each table entry pairs a failure with its line in section Wnd04 and an English text used when
 * that line is missing.
 */
#include "mail/mail_warning_texts.h"

#include "config/language.h"

namespace tickmind {
namespace {

struct FailureLine {
    MailFailure failure;
    int line; // in the reminder window's section
    const char* design;
};

// Failures not listed here have no entry in texts.failures, so Deliver shows the transport's own
// error for them.
constexpr FailureLine FailureLines[] = {
    {MailFailure::NoRecipient, 21,
     "No recipient address is set: enter a phone number and a gateway on the SMS page."},
    {MailFailure::NoServer, 22, "No SMTP server is set: enter one on the SMS page."},
    {MailFailure::BadServer, 23, "The SMTP server's name on the SMS page is not valid."},
    {MailFailure::NoClient, 24, "The SMTP client could not start."},
    {MailFailure::NoEncryption, 25,
     "The server offers no encrypted connection (STARTTLS): the password was not sent."},
    {MailFailure::Abandoned, 26, "The send was abandoned when Tickmind ended."},
};

} // namespace

MailWarningTexts ReadMailWarningTexts(const Language& language) {
    MailWarningTexts texts;
    texts.heading = language.GetMessageText(2700);
    // CaretToLineBreak is applied to the English fallback as well as to the language line.
    for (const FailureLine& f : FailureLines)
        texts.failures[f.failure] =
            CaretToLineBreak(language.Line(Wnd04, static_cast<std::size_t>(f.line)).value_or(f.design));
    return texts;
}

} // namespace tickmind
