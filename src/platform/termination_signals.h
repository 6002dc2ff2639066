#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) turned into a Qt signal,
// so the program ends through its normal close and saves what it holds.
#include <QObject>

class QSocketNotifier;

namespace tickmind {

class TerminationSignals final : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  Q_SIGNALS:
    void terminationRequested();

  private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tickmind
