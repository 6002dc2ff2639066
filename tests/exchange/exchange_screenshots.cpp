// Not a test: draws the template name window and the command question with the shipped
// English texts into the given folder (docs/ pictures). Usage: exchange-screenshots DIR
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "core/task_values.h"
#include "exchange/command_question.h"
#include "exchange/template_window.h"
#include "support/app_services_fixture.h"

namespace {

// The windows over the shipped English texts, with a data folder of their own.
class ExchangeShots : public tickmind::test::AppServicesFixture {
  public:
    ExchangeShots() { LoadShippedLanguage(); }

    int Draw(QApplication& app, const QString& dir) {
        using namespace tickmind;
        TTickmindTemplateForm form(nullptr, m_services, {"Weekly review"}, [](const std::string&) {
            return WriteResult{true, {}};
        });
        form.Edit1->setText(QStringLiteral("Monthly bills"));
        form.show();
        // On the heap: it deletes itself when closed.
        auto* question = new TCommandQuestionForm(nullptr, m_services, 3, "Copy of Back up the photos",
                                                  "rsync -a \"/home/anna/Pictures\" /media/backup/pictures");
        question->show();
        QTimer::singleShot(300, [&] {
            form.grab().save(dir + QStringLiteral("/template-name-window.png"));
            question->grab().save(dir + QStringLiteral("/command-question.png"));
            question->close();
            app.quit();
        });
        return QApplication::exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    ExchangeShots shots;
    return shots.Draw(app, QString::fromLocal8Bit(argv[1]));
}
