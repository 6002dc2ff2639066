// Not a test: draws the main window with a few tasks and its tray menu opened at the screen's
// bottom right corner, with the shipped English texts, as DIR/tray-menu.png (the docs/ picture).
// Usage: tray-menu-shot DIR
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>

#include "core/values.h"
#include "mainwindow/main_window.h"
#include "support/app_services_fixture.h"

namespace {

using tickmind::ComposeDateTime;
using tickmind::FormatReal;
using tickmind::TDateTime;

std::string Task(int id, const std::string& name, TDateTime start, const std::string& extra) {
    return tickmind::test::TaskSection(id, name, start,
                                       "Activation=" + FormatReal(start) + "\r\n" + extra + "\r\n");
}

class TrayMenuShot : public tickmind::test::AppServicesFixture {
  public:
    TrayMenuShot() { LoadShippedLanguage(); }

    int Draw(QApplication& app, const QString& dir) {
        using namespace tickmind;
        WriteTasks({
            Task(0, "Backup photos", ComposeDateTime(2026, 12, 20, 12, 0, 0, 0), "Type=0\r\n"),
            Task(1, "Call the dentist about moving the appointment",
                 ComposeDateTime(2026, 12, 15, 1, 0, 0, 0), "Type=4\r\n"),
            Task(2, "Pay the rent", ComposeDateTime(2026, 12, 14, 9, 30, 0, 0),
                 "Type=3\r\nCycleMode=2\r\nCycle_1=13\r\nCycle_2=1\r\nText=Transfer before noon\r\n"),
            Task(3, "Team meeting", ComposeDateTime(2026, 12, 14, 18, 45, 0, 0),
                 "Type=2\r\nCycleMode=1\r\nCycle_1=3\r\nCycle_2=1\r\n"),
        });
        // The windows the menu opens are the program's; here they only need to exist, so that
        // their items are enabled as in the running program.
        MainFormParts parts;
        parts.openTypesWindow = [](TTickmindMainForm&) { return false; };
        parts.openReport = parts.openMonthView = parts.openSettings =
            parts.openAbout = [](TTickmindMainForm&) {};
        parts.openSearch = [](TTickmindMainForm&, SearchResults&) { return false; };
        parts.openDownload = [](TTickmindMainForm&, const QString&, const QString&) {};
        TTickmindMainForm window(m_services, std::move(parts));
        window.TickTimer()->stop();
        window.resize(760, 540);
        window.show();
        window.findChild<QTabWidget*>(QStringLiteral("pcPagesCtrl"))->setCurrentIndex(1);
        auto* menu = window.findChild<QMenu*>(QStringLiteral("TrayMenu"));
        menu->popup(QPoint(860, 400)); // its items take their captions as it opens
        QTimer::singleShot(300, [&] {
            const QPixmap main = window.grab();
            const QPixmap tray = menu->grab();
            QImage screen(1070, 700, QImage::Format_RGB32);
            screen.fill(Qt::black);
            QPainter painter(&screen);
            painter.drawPixmap(10, 15, main);
            painter.drawPixmap(screen.width() - tray.width(), screen.height() - tray.height() - 12, tray);
            painter.end();
            screen.save(dir + QStringLiteral("/tray-menu.png"));
            menu->close();
            app.quit();
        });
        return QApplication::exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    TrayMenuShot shot;
    return shot.Draw(app, QString::fromLocal8Bit(argv[1]));
}
