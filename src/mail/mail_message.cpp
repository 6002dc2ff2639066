/*
 * Builds the text of a reminder's e-mail from plain strings. The body is shown text with each CR
 * LF turned into '+' and table letters made plain, then encoded as quoted-printable. Header values
 * lose CR and LF. The subject is either folded at blanks or written as base64 encoded words.
 * ComposeMessage splits the recipients, writes the headers in a fixed order and appends the body.
 * Date and Message-ID texts come from MailDate and MakeMessageId, which the caller runs first.
 */
#include "mail_message.h"

#include <array>
#include <optional>

#include "core/text_encoding.h"

namespace tickmind {
namespace {

// Pairs a two-byte UTF-8 sequence with the ASCII letter PlainLetters writes in its place.
struct Letter {
    std::string_view utf8;
    char plain;
};

// Every entry is exactly two bytes long, because PlainLetters compares a two-byte substring with
// each one.
constexpr Letter Letters[] = {
    {"\xC4\x84", 'A'}, {"\xC4\x85", 'a'}, {"\xC4\x86", 'C'}, {"\xC4\x87", 'c'}, {"\xC4\x98", 'E'},
    {"\xC4\x99", 'e'}, {"\xC5\x81", 'L'}, {"\xC5\x82", 'l'}, {"\xC5\x83", 'N'}, {"\xC5\x84", 'n'},
    {"\xC3\x93", 'O'}, {"\xC3\xB3", 'o'}, {"\xC5\x9A", 'S'}, {"\xC5\x9B", 's'}, {"\xC5\xB9", 'Z'},
    {"\xC5\xBA", 'z'}, {"\xC5\xBB", 'Z'}, {"\xC5\xBC", 'z'},
};

// Only spaces and tabs are cut; CR and LF inside or around the text stay.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Takes three bytes per step and pads a short final group with '='. Example: the single byte 0x4D
// gives n = 0x4D0000, whose top two 6-bit groups are 19 and 16, so the result is "TQ==".
std::string Base64(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(Alphabet[(n >> 18) & 63]);
        out.push_back(Alphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? Alphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? Alphabet[n & 63] : '=');
    }
    return out;
}

// Quoted-printable lines of at most 76 characters: a body of any length and any bytes
// travels through every server, and a lone LF becomes a real line break.
std::string QuotedPrintable(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t column = 0;
    // Inserts a soft break "=\r\n" when the piece would take the line past 75, so the line with
    // its '=' stays within 76. Pieces are added whole, so an escape like "=C4" is never split.
    auto put = [&](std::string_view piece) {
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A blank just before a line end or the end of the text is escaped, because trailing
        // blanks may be stripped in transit. Example: "a \n" becomes "a=20\r\n".
        const bool lineEnd = i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r';
        // Both a lone LF and CR LF become one hard CR LF and restart the column count. A CR not
        // followed by LF falls to the escape branch as "=0D".
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            out += "\r\n";
            column = 0;
        } else if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd)) {
            put(std::string_view(&text[i], 1));
        } else {
            const char escaped[3] = {'=', Hex[c >> 4], Hex[c & 15]};
            put(std::string_view(escaped, 3));
        }
    }
    return out;
}

// Tab and every byte above 0x7E count as not plain, so such a subject always goes to encoded
// words.
bool IsPlainAscii(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E) return false;
    }
    return true;
}

// A continuation byte or any other unexpected lead byte counts as length 1.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

} // namespace

// Only a byte of 0xC3 or above with a following byte is compared with the table. A match consumes
// two bytes; anything else, including longer UTF-8 sequences, is copied one byte at a time.
std::string PlainLetters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        bool replaced = false;
        if (static_cast<unsigned char>(utf8[i]) >= 0xC3 && i + 1 < utf8.size()) {
            for (const Letter& l : Letters) {
                if (utf8.substr(i, 2) == l.utf8) {
                    out.push_back(l.plain);
                    i += 2;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out.push_back(utf8[i++]);
    }
    return out;
}

// Example: "a\r\nb" becomes "a+b". A lone CR or LF is kept, and QuotedPrintable later turns a lone
// LF into a line break.
std::string BodyText(std::string_view taskText) {
    const std::string shown = DisplayText(taskText);
    std::string joined;
    joined.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') {
            joined.push_back('+');
            ++i;
        } else {
            joined.push_back(shown[i]);
        }
    }
    return PlainLetters(joined);
}

// Splits at every CR and at every LF, so CR LF leaves an empty piece that is dropped. Example:
// "a@x\r\n b@y " gives {"a@x", "b@y"}. Empty input gives an empty vector.
std::vector<std::string> Recipients(std::string_view address) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= address.size()) {
        const std::size_t end = address.find_first_of("\r\n", start);
        const std::string_view line =
            Trim(address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty()) out.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// CR and LF are removed wherever they occur, joining the parts around them rather than cutting the
// value there.
std::string HeaderValue(std::string_view value) {
    std::string out;
    for (const char c : value)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

namespace {

constexpr std::size_t FoldedLineLength = 78;  // what every mail reader shows unbroken
constexpr std::size_t EncodedLineLength = 76; // a line holding encoded words

// Encoded words split between letters, each line with its encoded word at most 76 characters
// long; the first line already holds `used` characters (the header's name).
std::string EncodedWords(std::string_view clean, std::size_t used) {
    // Ten characters for "=?UTF-8?B?" and two for "?=".
    constexpr std::size_t Frame = 12; // "=?UTF-8?B?" and "?="
    std::string out;
    for (std::size_t i = 0; i < clean.size();) {
        // Each base64 group of 4 characters holds 3 bytes. Example: with used = 9, room = 76 - 9 -
        // 12 = 55, giving maxBytes = 13 * 3 = 39. Later lines start with a blank, so room = 63 and
        // maxBytes = 45.
        const std::size_t room = EncodedLineLength - (out.empty() ? used : 1) - Frame;
        const std::size_t maxBytes = room / 4 * 3;
        std::size_t end = i;
        while (end < clean.size()) {
            const std::size_t len = Utf8Length(static_cast<unsigned char>(clean[end]));
            // Stops before a letter that would not fit whole, so a multi-byte letter is never
            // split between two encoded words.
            if (end + len - i > maxBytes) break;
            end += len;
        }
        // When not even the first letter fits, maxBytes raw bytes are taken so that the loop
        // always advances.
        if (end == i) end = std::min(clean.size(), i + maxBytes);
        // A continuation line starts with CR LF and a blank, which keeps it inside the same
        // header.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(clean.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

// Folded before blanks so that no line passes 78 characters; nullopt when a word is too long
// for that.
std::optional<std::string> FoldedAtBlanks(std::string_view clean, std::size_t used) {
    std::string out;
    std::size_t column = used;
    std::size_t pos = 0;
    while (pos < clean.size()) {
        // A piece: the blanks before a word and the word.
        std::size_t end = clean.find_first_not_of(' ', pos);
        const bool blanksOnly = end == std::string_view::npos;
        end = blanksOnly ? clean.size() : std::min(clean.size(), clean.find(' ', end));
        const std::string_view piece = clean.substr(pos, end - pos);
        // A line of blanks alone would end the header: trailing blanks stay on the last line.
        if (column + piece.size() > FoldedLineLength && !blanksOnly && piece.front() == ' ' && !out.empty()) {
            out += "\r\n";
            column = 0;
        }
        // A piece that does not fit even on a fresh line makes the caller fall back to encoded
        // words. An example is a word of 90 characters.
        if (column + piece.size() > FoldedLineLength) return std::nullopt;
        out += piece;
        column += piece.size();
        pos = end;
    }
    return out;
}

} // namespace

// Plain text containing "=?" is encoded too, because a reader could take it for the start of an
// encoded word.
std::string EncodeHeaderText(std::string_view utf8, std::size_t used) {
    const std::string clean = HeaderValue(utf8);
    if (IsPlainAscii(clean) && clean.find("=?") == std::string::npos)
        if (std::optional<std::string> folded = FoldedAtBlanks(clean, used)) return *std::move(folded);
    return EncodedWords(clean, used);
}

// Uses the POSIX localtime_r and the tm_gmtoff field, which holds seconds east of UTC. Example:
// tm_gmtoff = -16200 gives offset -270 minutes and the suffix "-0430". The day of the month is not
// zero-padded, and two() keeps only the last two digits.
std::string MailDate(std::time_t when) {
    static constexpr std::array<std::string_view, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&when, &t);
    auto two = [](int v) {
        return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    };
    const long offset = t.tm_gmtoff / 60;
    const long absOffset = offset < 0 ? -offset : offset;
    std::string out;
    out += Days[static_cast<std::size_t>(t.tm_wday % 7)];
    out += ", " + std::to_string(t.tm_mday) + " " +
           std::string(Months[static_cast<std::size_t>(t.tm_mon % 12)]) + " " +
           std::to_string(t.tm_year + 1900) + " " + two(t.tm_hour) + ":" + two(t.tm_min) + ":" +
           two(t.tm_sec) + " " + (offset < 0 ? "-" : "+") + two(static_cast<int>(absOffset / 60)) +
           two(static_cast<int>(absOffset % 60));
    return out;
}

std::string MakeMessageId(std::time_t when, long pid, std::uint64_t sequence, std::string_view sender) {
    const std::size_t at = sender.rfind('@');
    std::string domain = at == std::string_view::npos ? std::string() : HeaderValue(sender.substr(at + 1));
    while (!domain.empty() && (domain.back() == '>' || domain.back() == ' '))
        domain.pop_back();
    if (domain.empty() || domain.find_first_of("<> \t") != std::string::npos) domain = "tickmind.localhost";
    return "<" + std::to_string(static_cast<long long>(when)) + "." + std::to_string(pid) + "." +
           std::to_string(sequence) + ".tickmind@" + domain + ">";
}

// Headers come in a fixed order, each ended by CR LF. From is written only when withFrom is set
// and a sender exists. Recipients are joined by commas, one per folded line, and To is left out
// when there are none. Subject is encoded with 9 characters already used. Date and Message-ID are
// taken as given, minus CR and LF.
MailMessage ComposeMessage(const MessageInput& in) {
    MailMessage m;
    m.from = HeaderValue(Trim(in.sender));
    m.recipients = Recipients(in.address);
    std::string h;
    if (in.withFrom && !m.from.empty()) h += "From: " + m.from + "\r\n";
    // Some servers refuse a bare word as Sender: it carries the address as well.
    if (!m.from.empty()) h += "Sender: Tickmind <" + m.from + ">\r\n";
    std::string to;
    for (const std::string& r : m.recipients)
        to += (to.empty() ? "" : ",\r\n ") + r;
    if (!to.empty()) h += "To: " + to + "\r\n";
    h += "Subject: " + EncodeHeaderText(DisplayText(in.name), std::string_view("Subject: ").size()) + "\r\n";
    h += "Date: " + HeaderValue(in.date) + "\r\n";
    h += "Message-ID: " + HeaderValue(in.messageId) + "\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: text/plain; charset=UTF-8\r\n";
    h += "Content-Transfer-Encoding: quoted-printable\r\n";
    h += "\r\n";
    // The final CR LF ends the body's last line, since QuotedPrintable adds none after the text.
    m.data = h + QuotedPrintable(BodyText(in.text)) + "\r\n";
    return m;
}

} // namespace tickmind
