/*
 * Case-insensitive matching for the search worker, and the worker thread itself. SnapshotForSearch
 * copies the task fields on the GUI thread. LocaleMatcher joins the locale's upper case and its
 * no-case contains into a SearchMatcher. TSearchThr runs that matcher over its own copy of the
 * records and reports progress, hits by snapshot index and the end through signals. Stop, or
 * destroying the worker, sets an atomic flag that the loop checks before each record, then waits
 * for the thread.
 */
#include "search_thread.h"

#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <algorithm>

#include "widgets/shown_text.h"

namespace tickmind {

// Records follow the list's order, so a record's index is the task's position in the list at
// snapshot time; a nonzero CycleMode counts as cyclic.
std::vector<SearchRecord> SnapshotForSearch(const TaskList& tasks) {
    std::vector<SearchRecord> records;
    records.reserve(tasks.Size());
    for (const auto& task : tasks)
        records.push_back(
            {task->ID, task->Name, task->Text, task->Type, task->Removed, task->CycleMode != 0});
    return records;
}

namespace {

// Only these languages' upper case differs from Unicode's default mapping (dotted and dotless i).
bool SpecialCaseLocale(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani ||
           language == QLocale::Lithuanian;
}

// Bytes that are not UTF-8 came from a Windows-1250 file.
QString Decoded(std::string_view text) {
    // Stateless, so each call decodes on its own; any invalid byte sets the error and the whole
    // text goes through ShownText instead.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return decoder.hasError() ? ShownText(text) : decoded;
}

} // namespace

UpperCase LocaleUpperCase() {
    const QLocale locale = QLocale::system();
    const bool special = SpecialCaseLocale(locale);
    return [locale, special](std::string_view text) {
        // Fast path: ASCII letters are raised in place, and any byte of 0x80 or above rules the
        // fast path out. Locales marked by SpecialCaseLocale take the locale path even for plain
        // ASCII. Example: "task 7" in an English locale becomes "TASK 7" without calling Qt.
        std::string out(text);
        bool ascii = true;
        for (char& c : out) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (static_cast<unsigned char>(c) >= 0x80)
                ascii = false;
        }
        if (ascii && !special) return out;
        // The locale's result comes back as UTF-8, whatever encoding the input bytes had.
        return locale.toUpper(Decoded(text)).toStdString();
    };
}

ContainsNoCase LocaleContainsNoCase() {
    const QLocale locale = QLocale::system();
    if (SpecialCaseLocale(locale)) {
        // Special locales compare the upper-cased text and pattern as bytes, so the match follows
        // the locale's own letters.
        return [upper = LocaleUpperCase()](std::string_view text, std::string_view pattern) {
            return upper(text).find(upper(pattern)) != std::string::npos;
        };
    }
    // Elsewhere Qt's case-insensitive search runs over the decoded strings; an empty pattern
    // matches at 0, just as the byte find does in the other branch.
    return [](std::string_view text, std::string_view pattern) {
        return Decoded(text).indexOf(Decoded(pattern), 0, Qt::CaseInsensitive) >= 0;
    };
}

SearchMatcher LocaleMatcher(SearchOptions options) {
    return SearchMatcher(std::move(options), LocaleUpperCase(), LocaleContainsNoCase());
}

TSearchThr::TSearchThr(std::vector<SearchRecord> records, SearchMatcher matcher, QObject* parent)
    : QThread(parent), m_records(std::move(records)), m_matcher(std::move(matcher)) {}

TSearchThr::~TSearchThr() {
    Stop();
}

// run reads the flag before each record; wait returns at once when the thread never started or has
// already ended.
void TSearchThr::Stop() {
    m_stop = true;
    wait();
}

void TSearchThr::run() {
    const int count = Count();
    // About a hundred progress reports however many tasks there are.
    const int step = std::max(1, count / 100);
    // With step 10 for 1000 records, reports come at 10, 20, … 1000; 50 records give step 1, one
    // report per record. The last record always reports, and its report goes out before it is
    // matched.
    for (int i = 0; i < count && !m_stop; ++i) {
        if ((i + 1) % step == 0 || i + 1 == count) Q_EMIT progress(i + 1);
        if (m_matcher.Matches(m_records[static_cast<std::size_t>(i)])) Q_EMIT hit(i);
    }
    // stopped is true only when the flag cut the loop short; an empty snapshot reports false at
    // once.
    Q_EMIT searchFinished(m_stop);
}

} // namespace tickmind
