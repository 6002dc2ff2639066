#include "search_thread.h"

#include <QLocale>
#include <QString>
#include <algorithm>

#include "widgets/shown_text.h"

namespace tickmind {

std::vector<SearchRecord> SnapshotForSearch(const TaskList& tasks) {
    std::vector<SearchRecord> records;
    records.reserve(tasks.Size());
    for (const auto& task : tasks)
        records.push_back(
            {task->ID, task->Name, task->Text, task->Type, task->Removed, task->CycleMode != 0});
    return records;
}

UpperCase LocaleUpperCase() {
    return [locale = QLocale::system()](std::string_view text) {
        // Most texts are plain ASCII: their upper case needs no decoding.
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            std::string out(text);
            for (char& c : out)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return out;
        }
        return locale.toUpper(ShownText(text)).toUtf8().toStdString();
    };
}

TSearchThr::TSearchThr(std::vector<SearchRecord> records, SearchMatcher matcher, QObject* parent)
    : QThread(parent), m_records(std::move(records)), m_matcher(std::move(matcher)) {}

TSearchThr::~TSearchThr() {
    Stop();
}

void TSearchThr::Stop() {
    m_stop = true;
    wait();
}

void TSearchThr::run() {
    const int count = Count();
    // About a hundred progress reports however many tasks there are.
    const int step = std::max(1, count / 100);
    for (int i = 0; i < count && !m_stop; ++i) {
        if ((i + 1) % step == 0 || i + 1 == count) Q_EMIT progress(i + 1);
        if (m_matcher.Matches(m_records[static_cast<std::size_t>(i)])) Q_EMIT hit(i);
    }
    Q_EMIT searchFinished(m_stop);
}

} // namespace tickmind
