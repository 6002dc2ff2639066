// Not a test: draws the template name window and the command question with the shipped
// English texts into the given folder (docs/ pictures). Usage: exchange-screenshots DIR
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "config/language.h"
#include "core/date_time.h"
#include "core/settings_store.h"
#include "core/task_values.h"
#include "exchange/command_question.h"
#include "exchange/template_window.h"
#include "support/fake_event_sound.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    using namespace tickmind;
    Language language;
    language.LoadLanguageFile(TICKMIND_RESOURCES "/language/english.lng");
    SettingsStore settings("/dev/null");
    const SystemClock clock;
    test::FakeEventSound sound;
    const AppServices services{language, settings, clock, sound, "/tmp", TICKMIND_RESOURCES, "", {}};

    TTickmindTemplateForm form(nullptr, services, {"Weekly review"}, [](const std::string&) {
        return WriteResult{true, {}};
    });
    form.Edit1->setText(QStringLiteral("Monthly bills"));
    form.show();
    // On the heap: it deletes itself when closed.
    auto* question = new TCommandQuestionForm(nullptr, services, 3, "Copy of Back up the photos",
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
