// Not a test: draws the month view as a new user first opens it, no task type ticked yet, with
// the shipped English texts, as DIR/month-view-hint.png (the docs/ picture).
// Usage: month-hint-shot DIR
#include <QApplication>
#include <QTimer>

#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "support/app_services_fixture.h"
#include "views/month_window.h"
#include "views/view_tasks.h"

namespace {

class MonthHintShot : public tickmind::test::AppServicesFixture {
  public:
    MonthHintShot() { LoadShippedLanguage(); }

    int Draw(QApplication& app, const QString& dir) {
        using namespace tickmind;
        m_types.RenewBuiltInNames(m_language.BuiltInTypeNames());
        m_images.Rebuild(m_types);
        test::Add(m_tasks, "Pay the rent", test::At(2026, 12, 14, 9, 30)).Type =
            m_language.BuiltInTypeNames()[0];
        TTickmindMonthViewForm form(m_services, m_tasks, m_types, m_images, nullptr);
        form.resize(640, 520);
        form.show();
        QTimer::singleShot(300, [&] {
            form.grab().save(dir + QStringLiteral("/month-view-hint.png"));
            app.quit();
        });
        return QApplication::exec();
    }

  private:
    tickmind::TTaskTypeManager m_types{m_language.BuiltInTypeNames()};
    tickmind::TypeImages m_images{TICKMIND_RESOURCES};
    tickmind::TaskList m_tasks;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    MonthHintShot shot;
    return shot.Draw(app, QString::fromLocal8Bit(argv[1]));
}
