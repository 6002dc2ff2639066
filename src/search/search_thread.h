#pragma once
// The search worker. It searches a copy of the fields it needs, taken on the GUI thread when the
// search starts, so the tick or an import may change or free live tasks meanwhile. Progress,
// hits and the end reach the window as queued signals.
#include <QThread>
#include <atomic>
#include <vector>

#include "core/task_file.h"
#include "search/search_match.h"

namespace tickmind {

// The fields of every entry of the task list (removed-for-good ones keep their negative ID).
std::vector<SearchRecord> SnapshotForSearch(const TaskList& tasks);

// The locale's upper case over the stored bytes (UTF-8, or Windows-1250 where they are not).
UpperCase LocaleUpperCase();
// The same comparison without converting the text: Unicode's case folding, which agrees with the
// upper case letter by letter (the locale's upper case for Turkish, Azerbaijani and Lithuanian).
ContainsNoCase LocaleContainsNoCase();
// A matcher with the two above.
SearchMatcher LocaleMatcher(SearchOptions options);

class TSearchThr final : public QThread {
    Q_OBJECT
  public:
    TSearchThr(std::vector<SearchRecord> records, SearchMatcher matcher, QObject* parent = nullptr);
    // Stops and waits: the worker never outlives its owner.
    ~TSearchThr() override;

    // Asks the worker to stop and waits until it has.
    void Stop();
    int Count() const { return static_cast<int>(m_records.size()); }
    const SearchRecord& Record(int index) const { return m_records[static_cast<std::size_t>(index)]; }

  Q_SIGNALS:
    // done: entries looked at so far (1-based position of the last one).
    void progress(int done);
    // The index of a found record in the snapshot.
    void hit(int index);
    void searchFinished(bool stopped);

  protected:
    void run() override;

  private:
    const std::vector<SearchRecord> m_records;
    const SearchMatcher m_matcher;
    std::atomic<bool> m_stop{false};
};

} // namespace tickmind
