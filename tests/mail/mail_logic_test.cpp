// The reminder e-mail's logic: body text, headers, the whole message, gateways and the
// addresses they make, sendmail's exit statuses and the warning task.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/sendmail_exit.h"
#include "core/task.h"
#include "mail/mail_message.h"
#include "mail/send_failure.h"
#include "mail/sms_gateways.h"

namespace tickmind {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// BodyText turns each CR LF into a plus sign and leaves a lone LF as it is. Polish letters become
// their plain base letter, whether they come as UTF-8 or as Windows-1250 bytes.
TEST(BodyText, LineBreaksAndPolishLetters) {
    const struct {
        std::string text, body;
    } cases[] = {
        {"A\r\nB", "A+B"},
        {"A\nB", "A\nB"}, // a lone line feed is no stored line break
        {"\r\n\r\n", "++"},
        {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
         "Zazolc gesla jazn"},
        {"\xC4\x84\xC4\x86\xC4\x98\xC5\x81\xC5\x83\xC3\x93\xC5\x9A\xC5\xB9\xC5\xBB", "ACELNOSZZ"},
        // Windows-1250 from old files (apart, so that no two bytes make a UTF-8 letter)
        {"\xB9 \xE6 \xEA \xB3 \xF1 \xF3 \x9C \x9F \xBF", "a c e l n o s z z"},
        {"\xA5 \xC6 \xCA \xA3 \xD1 \xD3 \x8C \x8F \xAF", "A C E L N O S Z Z"},
        // Bytes inside other UTF-8 letters are no Windows-1250 letters: ù, Ê, €, ÿ stay.
        {"\xC3\xB9\xC3\x8A\xE2\x82\xAC\xC3\xBF", "\xC3\xB9\xC3\x8A\xE2\x82\xAC\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BodyText(c.text), c.body) << c.text;
}

// The input every compose test starts from. Date and message id are fixed strings so headers can
// be matched exactly, and each test changes only the field it checks.
MessageInput Input() {
    MessageInput in;
    in.sender = "me@example.org";
    in.address = "+48123@sms.example";
    in.name = "Call home";
    in.text = "first\r\nsecond";
    in.date = "Sun, 13 Dec 2026 01:00:00 +0100";
    in.messageId = "<1.tickmind@example.org>";
    return in;
}

// The header lines of a message, unfolded.
std::vector<std::string> Headers(const std::string& data) {
    std::vector<std::string> out;
    // Only the part before the first blank line is header. With no blank line, find gives npos and
    // substr takes the whole text.
    const std::string head = data.substr(0, data.find("\r\n\r\n"));
    std::size_t pos = 0;
    // The <= reads a last line that has no CR LF after it. pos = end + 2 then passes the size and
    // ends the loop.
    while (pos <= head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(pos, end - pos);
        // A line that starts with a blank continues the header before it and is appended without
        // its break, so a folded header compares as one string.
        if (!line.empty() && line[0] == ' ' && !out.empty())
            out.back() += line;
        else
            out.push_back(line);
        pos = end + 2;
    }
    return out;
}

// The address field is split on blanks and line breaks, and each part becomes a recipient. Headers
// then follow in a fixed order.
TEST(ComposeMessage, HeadersOfAnSmtpMessage) {
    MessageInput in = Input();
    // Leading blanks, an empty line between entries and a trailing bare LF must all vanish. The
    // part starting with a dash stays as an ordinary recipient.
    in.address = " first@a.example \r\n\r\n-oQ/tmp/x@b.example\n";
    const MailMessage m = ComposeMessage(in);
    EXPECT_EQ(m.from, "me@example.org");
    EXPECT_EQ(m.recipients, (std::vector<std::string>{"first@a.example", "-oQ/tmp/x@b.example"}));
    EXPECT_THAT(Headers(m.data),
                ::testing::ElementsAre("From: me@example.org", "Sender: Tickmind <me@example.org>",
                                       "To: first@a.example, -oQ/tmp/x@b.example", "Subject: Call home",
                                       "Date: " + in.date, "Message-ID: " + in.messageId, "MIME-Version: 1.0",
                                       "Content-Type: text/plain; charset=UTF-8",
                                       "Content-Transfer-Encoding: quoted-printable"));
    // The body holds the BodyText form of the text, first+second, after the blank line.
    EXPECT_THAT(m.data, HasSubstr("\r\n\r\nfirst+second\r\n"));
    // Every line ends in CR LF: no bare LF anywhere.
    for (std::size_t i = 0; i < m.data.size(); ++i) {
        // Each LF in the whole message, headers and body alike, must follow a CR.
        if (m.data[i] == '\n') {
            EXPECT_EQ(m.data[i - 1], '\r') << i;
        }
    }
}

// For sendmail the sender is empty and withFrom is off, so neither the From nor the Sender header
// appears.
TEST(ComposeMessage, ForSendmailWithoutFromOrSender) {
    MessageInput in = Input();
    in.sender.clear();
    in.withFrom = false;
    const std::string data = ComposeMessage(in).data;
    EXPECT_THAT(data, Not(HasSubstr("From:")));
    EXPECT_THAT(data, Not(HasSubstr("Sender:")));
}

// A CR LF inside the name must not start a header of its own, so no unfolded header may begin with
// Bcc:. A name that is not ASCII is sent as a base64 encoded word with charset UTF-8.
TEST(ComposeMessage, NameCannotAddHeadersAndIsEncodedWhenNotAscii) {
    MessageInput in = Input();
    in.name = "Hi\r\nBcc: victim@example.org";
    for (const std::string& h : Headers(ComposeMessage(in).data)) {
        EXPECT_NE(h.rfind("Bcc:", 0), 0u) << h;
    }
    in.name = "Zadzwo\xC5\x84 do domu";
    const std::string data = ComposeMessage(in).data;
    EXPECT_THAT(data, HasSubstr("Subject: =?UTF-8?B?WmFkendvxYQgZG8gZG9tdQ==?=\r\n"));
}

// The subject as a mail reader shows it: unfolded, encoded words decoded.
std::string ShownSubject(const std::string& data) {
    std::string value;
    for (const std::string& h : Headers(data))
        if (h.rfind("Subject: ", 0) == 0) value = h.substr(9);
    // A subject that does not start with an encoded word is returned as written.
    if (value.rfind("=?", 0) != 0) return value;
    static const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string shown;
    // Each encoded word is decoded in turn and the results are joined. The folding blanks between
    // adjacent encoded words are not part of the shown text.
    for (std::size_t pos = 0; (pos = value.find("=?UTF-8?B?", pos)) != std::string::npos;) {
        pos += 10;
        const std::size_t end = value.find("?=", pos);
        std::uint32_t bits = 0;
        int count = 0;
        // A padding '=' ends the word's data.
        for (std::size_t i = pos; i < end && value[i] != '='; ++i) {
            // Each character adds 6 bits, and once 8 or more are pending the top 8 leave as a
            // byte. For example, W and m give 12 bits: one byte goes out and 4 bits stay.
            bits = (bits << 6) | static_cast<std::uint32_t>(Alphabet.find(value[i]));
            if ((count += 6) >= 8) shown += static_cast<char>((bits >> (count -= 8)) & 0xFF);
        }
        pos = end + 2;
    }
    return shown;
}

// For each awkward name, every header line must stay within 78 characters. No line may be only
// blanks, since that would end the header early, and the decoded subject must equal the name.
TEST(ComposeMessage, LongSubjectsAreFoldedIntoShortLines) {
    std::string words, polish;
    // Forty repetitions make subjects far longer than one header line.
    for (int i = 0; i < 40; ++i) {
        words += "word" + std::to_string(i) + " ";
        polish += "Zadzwo\xC5\x84 ";
    }
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"ASCII words", words + "end"},
        {"one word of 2000 letters", std::string(2000, 'x')},
        {"a long word among short ones", "call " + std::string(100, 'y') + " home"},
        {"trailing blanks", "call home" + std::string(100, ' ')},
        {"Polish words", polish},
        {"just too long for the first line", std::string(70, 'a')},
    };
    for (const auto& c : cases) {
        MessageInput in = Input();
        in.name = c.name;
        const std::string data = ComposeMessage(in).data;
        // The +2 keeps the last header's CR LF, so the loop below sees that line end too.
        const std::string head = data.substr(0, data.find("\r\n\r\n") + 2);
        for (std::size_t pos = 0, end; (end = head.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
            EXPECT_LE(end - pos, 78u) << c.what << ": " << head.substr(pos, end - pos);
            EXPECT_NE(head.find_first_not_of(' ', pos), end)
                << c.what << ": a line of blanks ends the header";
        }
        EXPECT_EQ(ShownSubject(data), c.name) << c.what;
    }
}

// A run of 1 << 20 = 1048576 x's followed by =ż must travel in lines of at most 76 characters. The
// '=' is escaped and ż is first made plain by BodyText.
TEST(ComposeMessage, LongTextTravelsInShortLines) {
    MessageInput in = Input();
    in.text = std::string(1 << 20, 'x') + "=\xC5\xBC";
    const std::string data = ComposeMessage(in).data;
    std::size_t longest = 0;
    // Lines are measured across the whole message, so every header line is held to the same 76.
    for (std::size_t pos = 0, end; pos < data.size(); pos = end + 2) {
        end = data.find("\r\n", pos);
        if (end == std::string::npos) break;
        longest = std::max(longest, end - pos);
    }
    EXPECT_LE(longest, 76u);
    EXPECT_THAT(data, HasSubstr("x=3Dz\r\n")); // "=" escaped, "ż" made plain
}

// 1797123600 seconds after the epoch is 01:00 UTC on 13 December 2026, which reads 02:00 at +0100.
TEST(MailDate, RfcFormWithOffset) {
    // Pinned TZ=Europe/Warsaw: winter time is one hour ahead of UTC.
    EXPECT_EQ(MailDate(1797123600), "Sun, 13 Dec 2026 02:00:00 +0100");
}

// Sections keep file order and lines starting with ';' are skipped. AddPlus takes 1 or 0, while a
// value that is no number, or no key at all, gives true. A missing Postfix is empty, and text with
// no section yields no gateways.
TEST(Gateways, FileOrderKeysAndDefaults) {
    const std::vector<TSMSGateway> g = ReadGateways("; comment line\r\n[plus.example]\r\nAddPlus=1\r\n"
                                                    "[bare.example]\r\nAddPlus=0\r\nPostfix=x\r\n"
                                                    "[junk.example]\r\nAddPlus=maybe\r\n[empty.example]\r\n");
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].Name, "plus.example");
    EXPECT_TRUE(g[0].AddPlus);
    EXPECT_EQ(g[1].Name, "bare.example");
    EXPECT_FALSE(g[1].AddPlus);
    EXPECT_EQ(g[1].Postfix, "x");
    EXPECT_TRUE(g[2].AddPlus); // not a number: the default
    EXPECT_TRUE(g[3].AddPlus);
    EXPECT_EQ(g[3].Postfix, "");
    EXPECT_TRUE(ReadGateways("").empty());
    EXPECT_TRUE(ReadGateways("\x01\x02 no sections here\n=\n").empty());
}

// With AddPlus the address is a plus sign, then country and phone. Without it, it is country,
// phone and postfix. An empty country leaves just the phone, and no gateway gives an empty
// address.
TEST(Gateways, AddressRule) {
    const TSMSGateway plus{"gw.example", true, ""};
    const TSMSGateway bare{"gw.example", false, "x"};
    const struct {
        const char *country, *phone;
        const TSMSGateway* gateway;
        const char* address;
    } cases[] = {
        {"48", "123", &plus, "+48123@gw.example"},
        {"48", "123", &bare, "48123x@gw.example"},
        {"", "5551234567", &bare, "5551234567x@gw.example"},
        {"48", "123", nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposeSmsAddress(c.country, c.phone, c.gateway), c.address) << c.address;
    const std::vector<TSMSGateway> list{plus};
    // FindGateway returns a pointer into the list itself, so the list must outlive the result.
    EXPECT_EQ(FindGateway(list, "gw.example"), &list[0]);
    EXPECT_EQ(FindGateway(list, "gone.example"), nullptr);
}

// The sysexits codes 64, 65, 75 and 78 get names, and any other code reads as exit status N.
// SendmailFailure keeps only the first line of the output and drops the colon part when the output
// is empty.
TEST(SendmailExit, StatusesInWords) {
    EXPECT_EQ(SendmailExitText(64), "command line usage error");
    EXPECT_EQ(SendmailExitText(65), "data format error");
    EXPECT_EQ(SendmailExitText(75), "temporary failure");
    EXPECT_EQ(SendmailExitText(78), "configuration error");
    EXPECT_EQ(SendmailExitText(79), "exit status 79");
    EXPECT_EQ(SendmailFailure("temporary failure", "first\r\nsecond"),
              "Call of sendmail failed (temporary failure: first).");
    EXPECT_EQ(SendmailFailure("x", ""), "Call of sendmail failed (x).");
}

// The warning is a single task named WARNING with Type -1. Its Start and Activation both take the
// given time, so it fires at once. Its text joins message, server reply and task name with blank
// lines between them, and SendSMS is off.
TEST(MailWarningTask, AWarningThatFiresAtOnce) {
    const auto task =
        MakeMailWarningTask("Could not send.", "550 no while RCPT TO\r\n", "Call home", 46000.5);
    EXPECT_EQ(task->Name, "WARNING");
    EXPECT_EQ(task->Text, "Could not send.\r\n\r\n550 no while RCPT TO\r\n\r\nCall home");
    EXPECT_EQ(task->Type, "-1");
    EXPECT_DOUBLE_EQ(task->Start, 46000.5);
    EXPECT_DOUBLE_EQ(task->Activation, 46000.5);
    EXPECT_FALSE(task->SendSMS);
    EXPECT_EQ(task->CycleMode, 0);
}

} // namespace
} // namespace tickmind
