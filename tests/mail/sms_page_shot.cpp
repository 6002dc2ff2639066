// Draws the SMS page with the shipped English texts and gateways into a PNG for the docs:
// sms_page_shot OUT.png (not a test; built on request).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "core/settings_keys.h"
#include "mail/sms_page.h"
#include "support/app_services_fixture.h"

namespace {

// The page over the shipped English texts, with a data folder of its own.
class SmsPageShot : public tickmind::test::AppServicesFixture {
  public:
    SmsPageShot() : AppServicesFixture(46000) { LoadShippedLanguage(); }

    bool Save(const QString& file) {
        using namespace tickmind;
        static_cast<void>(Write(m_settings, keys::CountryCode, "48"));
        static_cast<void>(Write(m_settings, keys::PhoneNumber, "600700800"));
        static_cast<void>(Write(m_settings, keys::SMSGateway, "text.plusgsm.pl"));
        static_cast<void>(Write(m_settings, keys::UseSMTP, 1));
        static_cast<void>(Write(m_settings, keys::SmtpServer, "smtp.example.org"));
        static_cast<void>(Write(m_settings, keys::SmtpPort, "465"));
        static_cast<void>(Write(m_settings, keys::SmtpUser, "me@example.org"));
        static_cast<void>(Write(m_settings, keys::SmtpPassword, "c2c4c6"));
        static_cast<void>(Write(m_settings, keys::SmtpSender, "me@example.org"));
        TSmsF page(m_services, nullptr);
        page.LoadSettings();
        page.resize(460, 400);
        page.show();
        QApplication::processEvents();
        return page.grab().save(file);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    SmsPageShot shot;
    return shot.Save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
