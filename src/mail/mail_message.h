#pragma once
// The e-mail a reminder sends when nobody answers: its body text, headers and the whole message
// as handed to an SMTP server or to sendmail. Logic only.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

// The task's text for a phone: shown as UTF-8, each CR LF as "+", Polish letters as plain ones.
std::string BodyText(std::string_view taskText);

// The letter table on decoded letters: "ą" becomes "a", "Ż" becomes "Z"; other text stays.
std::string PlainLetters(std::string_view utf8);

// One recipient per line of the address setting; blanks around and empty lines are dropped.
std::vector<std::string> Recipients(std::string_view address);

// A header value that cannot start a new header: CR and LF removed.
std::string HeaderValue(std::string_view value);

// A header value folded as mail requires: plain printable ASCII folded before blanks, lines of at
// most 78 characters; else (not ASCII, or a word too long to fold) RFC 2047 encoded words, lines
// of at most 76. `used`: what the header's name takes of the first line ("Subject: " is 9).
std::string EncodeHeaderText(std::string_view utf8, std::size_t used = 0);

// A date for the Date header, in local time with its offset ("Sun, 13 Dec 2026 01:05:00 +0100").
std::string MailDate(std::time_t when);

struct MessageInput {
    std::string sender;  // the From address; empty when the mail system fills it in
    std::string address; // recipients, one per line
    std::string name;    // the subject, as stored
    std::string text;    // the task's text, as stored
    std::string date;    // MailDate()
    std::string messageId;
    bool withFrom = true; // sendmail -t fills in From itself
};

struct MailMessage {
    std::string from; // the envelope sender
    std::vector<std::string> recipients;
    std::string data; // headers and quoted-printable body, CR LF lines
};

MailMessage ComposeMessage(const MessageInput& in);

// A Message-ID unique per process and send: time, process and sequence, at the sender's domain.
std::string MakeMessageId(std::time_t when, long pid, std::uint64_t sequence, std::string_view sender);

} // namespace tickmind
