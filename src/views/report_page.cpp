/*
 * Builds the report's HTML page in UTF-8, converts it to the chosen charset, and writes it with
 * its stylesheet and dot picture into a folder. ReportHtmlBytes runs the steps in order:
 * ReportCharset keeps a charset only if iconv can convert to it, BuildReportHtml escapes every
 * text and names that charset in the page, and ConvertToCharset turns characters the charset lacks
 * into numeric character references. WriteReportFiles writes the page first, then the stylesheet,
 * then the dot picture, and stops at the first failure.
 */
#include "report_page.h"

#include <cerrno>
#include <iconv.h>

#include "core/format_message.h"
#include "core/task_file.h"
#include "report_scheme.h"

namespace tickmind {
namespace {

std::string TimeText(TDateTime value) {
    // " hh:nn " from the date with time, whose pattern-free tail is " hh:nn".
    const std::string withTime = FormatDate(value, "", true);
    return withTime + ' ';
}

// Only A..Z change, so the comparison does not depend on the locale; bytes above 0x7F are kept.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsUtf8Name(std::string_view name) {
    const std::string lower = AsciiLower(name);
    return lower == "utf-8" || lower == "utf8";
}

// Owns one converter from UTF-8 to the target charset; iconv_open reports failure as (iconv_t)-1,
// which ok() tests, and only an opened converter is closed. Copying is deleted so no converter is
// closed twice.
class Iconv {
  public:
    explicit Iconv(std::string_view to) : m_cd(iconv_open(std::string(to).c_str(), "UTF-8")) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

  private:
    iconv_t m_cd;
};

// Length and code point of the UTF-8 sequence at s (1 and the byte for a broken one).
std::size_t DecodeOne(std::string_view s, std::uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[0]);
    // Lead-byte classes: 0xxxxxxx is 1 byte, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a continuation or
    // invalid lead byte counts as 1, and so does a sequence running past the input's end.
    // Continuation bytes are not checked, only their low six bits used. For C3 A9: n = 2, cp = (3
    // << 6) | 0x29 = 233.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (n > s.size()) n = 1;
    cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return n;
}

// A stylesheet or picture already there with the same bytes is left as it is: saving a report
// again into its folder then waits for one synced file, not three.
WriteResult WriteUnlessSame(const std::string& path, const std::string& bytes) {
    const ReadResult current = ReadWholeFile(path);
    if (current.ok() && current.bytes == bytes) return {true, {}};
    return WriteFileAtomically(path, bytes, {}, NewFileAccess::Shared);
}

} // namespace

// Four characters are escaped; the single quote is left alone, as every attribute the page writes
// uses double quotes. E.g. "a<b" becomes "a&lt;b".
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Takes the title, the period's "from" and "to" words and the footer from four messages.
ReportPageTexts ReportPageTexts::From(const MessageSource& messages, std::string datePattern) {
    ReportPageTexts t;
    t.datePattern = std::move(datePattern);
    t.title = messages.GetMessageText(2812);
    t.from = messages.GetMessageText(2813);
    t.to = messages.GetMessageText(2814);
    t.footer = messages.GetMessageText(2815);
    return t;
}

std::string ReportCharset(std::string_view setting) {
    // Both spellings of UTF-8 and an empty setting give the one spelling "utf-8", which
    // ReportHtmlBytes compares against.
    if (setting.empty() || IsUtf8Name(setting)) return "utf-8";
    // Any other setting is kept as written only if a converter to it opens, so the page never
    // declares a charset it cannot be converted to.
    Iconv probe(setting);
    return probe.ok() ? std::string(setting) : "utf-8";
}

std::string BuildReportHtml(const Report& report, const ReportPageTexts& texts, const ReportPeriod& period,
                            std::string_view charset) {
    const std::string title = EscapeHtml(texts.title);
    std::string page;
    // The size is an estimate to avoid repeated growth while appending.
    page.reserve(2048 + report.rows.size() * 560);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
            "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
            "<html>\n<head>\n<title>Tickmind - ";
    page += title;
    page += "</title>\n<meta name=\"Generator\" content=\"";
    page += ReportGenerator;
    page += "\">\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
    // The charset is escaped because it comes from a setting and lands inside an attribute.
    page += EscapeHtml(charset);
    page +=
        "\">\n<link rel=\"stylesheet\" type=\"text/css\" href=\"TickmindReport.css\">\n</head>\n\n<body>\n"
        "<center>\n\n<table width=\"80%\" border=\"1\" class=\"R_table\">\n<tr><td>\n"
        "<table width=\"100%\" cellpadding=\"5\" border=\"0\" class=\"R_table\">\n"
        "<tr><td align=\"center\" class=\"R_title\">";
    page += title;
    page += "</td></tr>\n<tr><td align=\"center\" class=\"R_title_period\">";
    page += EscapeHtml(texts.from);
    page += " <b>";
    page += EscapeHtml(FormatDate(period.from, texts.datePattern, false));
    page += " <a class=\"R_title_period_hs\">";
    page += TimeText(period.from);
    page += "</a></b>&nbsp;&nbsp;&nbsp;";
    page += EscapeHtml(texts.to);
    page += " <b>";
    page += EscapeHtml(FormatDate(period.to, texts.datePattern, false));
    page += " <a class=\"R_title_period_hs\">";
    page += TimeText(period.to);
    page += "</a></b></td></tr>\n</table>\n</td></tr>\n</table>\n\n<br><br><br>\n\n"
            "<table width=\"80%\" cellpadding=\"5\" border=\"0\" class=\"R_table\">\n\r\n";

    // The escaped texts of each task, made once.
    std::vector<std::array<std::string, 3>> escaped(report.tasks.size());
    // Rows of one task share its escaped texts, so each task is escaped once, not once per
    // activation.
    for (std::size_t i = 0; i < report.tasks.size(); ++i)
        escaped[i] = {EscapeHtml(report.tasks[i].name), EscapeHtml(report.tasks[i].text),
                      EscapeHtml(report.tasks[i].other)};
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        const ReportRow& row = report.rows[i];
        const auto& t = escaped[row.entry];
        // Rows alternate classes, the first row being R_rowA.
        const char* rowClass = i % 2 == 0 ? "R_rowA" : "R_rowB";
        page += "<tr class=\"";
        page += rowClass;
        page += "\">\n    <td align=\"left\" class=\"R_count\">";
        page += std::to_string(i + 1);
        page += ".</td>\n    <td align=\"left\" class=\"R_name\">&nbsp;";
        page += t[0];
        page += "</td>\n    <td align=\"left\" class=\"R_activ\">&nbsp;";
        page += EscapeHtml(row.activationText);
        page += "</td>\n    <td align=\"left\" class=\"R_text\">&nbsp;";
        page += t[1];
        page += "</td>\n</tr>\n<tr class=\"";
        page += rowClass;
        page += "\"><td align=\"center\" colspan=\"4\" class=\"R_others\">&nbsp;";
        page += t[2];
        page += "</td></tr>\n\r\n";
        // A separator row goes between rows, never after the last.
        if (i + 1 < report.rows.size())
            page +=
                "\n<tr><td colspan=\"4\" class=\"R_break\"><img height=\"1\" width=\"100%\" src=\"dot.bmp\" "
                "alt=\"dot\"></td></tr>\n\n\r\n";
    }

    const std::string version = "Tickmind " + std::string(ProgramVersion);
    // The footer's bold part opens here and is closed after the footer text.
    const std::string generated = "<b>" + EscapeHtml(FormatDate(period.generated, texts.datePattern, true));
    page += "</table>\n\n<p class=\"R_footer\">";
    // The footer is escaped before its placeholders are filled, so the markup in the generated
    // time stays markup.
    page += FormatMessage(EscapeHtml(texts.footer), {version, generated});
    page += "</b>\n\n</center>\n</body>\n</html>\n\r\n";
    return page;
}

// Returns the text unchanged for UTF-8 or a charset no converter opens for; otherwise the output
// buffer starts 64 bytes larger than the input and grows as needed.
std::string ConvertToCharset(std::string_view utf8, std::string_view charset) {
    if (charset.empty() || IsUtf8Name(charset)) return std::string(utf8);
    Iconv cd(charset);
    if (!cd.ok()) return std::string(utf8);
    std::string out;
    out.resize(utf8.size() + 64);
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char* in = const_cast<char*>(utf8.data() + pos);
        std::size_t inLeft = utf8.size() - pos;
        char* dst = out.data() + used;
        std::size_t outLeft = out.size() - used;
        // iconv advances both pointers even when it stops early, so used and pos are recomputed
        // after every call and a retry resumes where it stopped.
        const std::size_t r = iconv(cd.get(), &in, &inLeft, &dst, &outLeft);
        used = static_cast<std::size_t>(dst - out.data());
        pos = static_cast<std::size_t>(in - utf8.data());
        // A result other than -1 means all remaining input was converted.
        if (r != static_cast<std::size_t>(-1)) break;
        // Output full: the buffer is doubled and conversion resumes at the same input position.
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 64);
            continue;
        }
        // A character the charset lacks (or a broken sequence): a numeric reference, which
        // every charset carries in ASCII.
        std::uint32_t cp = 0;
        // E.g. in ISO-8859-1 the euro sign E2 82 AC has no byte, so DecodeOne gives cp 8364 and
        // "&#8364;" is written in its place.
        const std::size_t n = DecodeOne(utf8.substr(pos), cp);
        const std::string ref = "&#" + std::to_string(cp) + ';';
        if (out.size() - used < ref.size()) out.resize(out.size() * 2 + ref.size());
        out.replace(used, ref.size(), ref);
        used += ref.size();
        pos += n;
        // Resets the converter to its initial state before the next chunk.
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    // Close a stateful encoding's shift sequence.
    for (;;) {
        char* dst = out.data() + used;
        std::size_t outLeft = out.size() - used;
        // Writes the shift-back sequence into the space left, doubling the buffer while it does
        // not fit.
        if (iconv(cd.get(), nullptr, nullptr, &dst, &outLeft) != static_cast<std::size_t>(-1)) {
            used = static_cast<std::size_t>(dst - out.data());
            break;
        }
        if (errno != E2BIG) break;
        out.resize(out.size() * 2 + 16);
    }
    // Cuts off the unused tail of the buffer.
    out.resize(used);
    return out;
}

std::string ReportHtmlBytes(const Report& report, const ReportPageTexts& texts, const ReportPeriod& period,
                            std::string_view charsetSetting) {
    const std::string charset = ReportCharset(charsetSetting);
    std::string page = BuildReportHtml(report, texts, period, charset);
    // A UTF-8 page is the page as built: copying tens of megabytes costs as much as building them.
    if (charset == "utf-8") return page;
    return ConvertToCharset(page, charset);
}

WriteResult WriteReportFiles(const std::string& folder, std::string_view htmlName,
                             const std::string& htmlBytes, int colorSchema,
                             const std::string& dotSourcePath) {
    // An empty folder leaves bare names; any other folder gets a trailing "/" unless it has one.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // A saved report is for passing on (a page served from cron, say), so new files take the
    // user's umask as any file they make; the data files stay private.
    WriteResult r = WriteFileAtomically(base + std::string(htmlName), htmlBytes, {}, NewFileAccess::Shared);
    if (!r.ok) return r;
    // The stylesheet follows the colour scheme, so changing the scheme rewrites it.
    r = WriteUnlessSame(base + std::string(ReportCssName), ReportStylesheet(colorSchema));
    if (!r.ok) return r;
    const ReadResult dot = ReadWholeFile(dotSourcePath);
    // A dot picture that cannot be read is skipped and still counts as success.
    if (!dot.ok()) return {true, {}};
    return WriteUnlessSame(base + std::string(ReportDotName), dot.bytes);
}

} // namespace tickmind
