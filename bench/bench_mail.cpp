// Speed of the reminder e-mail on the GUI thread: composing a message with a 1 MB text, and
// starting twenty sends at once while the server stalls (the GUI thread must not wait for it).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <condition_variable>
#include <mutex>

#include "mail/mail_message.h"
#include "mail/mail_service.h"

namespace tickmind {
namespace {

// A server that says nothing until the benchmark lets it go.
class StalledSmtp final : public SmtpTransport, public SendmailTransport {
  public:
    MailResult Send(const SmtpJob&, const std::atomic<bool>& cancel) override { return Stall(cancel); }
    MailResult Send(const std::string&, const std::atomic<bool>& cancel) override { return Stall(cancel); }

  private:
    MailResult Stall(const std::atomic<bool>& cancel) {
        while (!cancel.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return {false, "abandoned", {}};
    }
};

class BenchClock final : public Clock {
  public:
    TDateTime Now() const override { return 46000; }
};

void BM_ComposeMessage1MB(benchmark::State& state) {
    MessageInput in;
    in.sender = "me@example.org";
    in.address = "+48600700800@gw.example";
    in.name = "Zadzwo\xC5\x84";
    for (int i = 0; i < 1 << 15; ++i)
        in.text += "Line of text with \xC5\xBC\xC3\xB3\xC5\x82w\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeMessage(in));
}
BENCHMARK(BM_ComposeMessage1MB)->Unit(benchmark::kMillisecond);

void BM_StartTwentySendsToAStalledServer(benchmark::State& state) {
    StalledSmtp transport;
    BenchClock clock;
    ReminderSettings settings;
    settings.useSmtp = true;
    settings.server = "127.0.0.1";
    settings.port = 25;
    settings.address = "+48600700800@gw.example";
    for (auto _ : state) {
        MailService mail(transport, transport, clock, nullptr, "/tmp");
        for (int i = 0; i < 20; ++i)
            benchmark::DoNotOptimize(
                mail.Send(settings, "Call home", "text", MailWarningTexts{"heading", {}}));
        state.PauseTiming();
        mail.Finish(std::chrono::milliseconds(0)); // abandons them, outside the measured time
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartTwentySendsToAStalledServer)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tickmind

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
