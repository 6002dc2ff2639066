// Draws the SMS page with the shipped English texts and gateways into a PNG for the docs:
// sms_page_shot OUT.png (not a test; built on request).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "core/settings_keys.h"
#include "mail/sms_page.h"
#include "support/temp_dir.h"
#include "widgets/app_services.h"

namespace {

class NoSound final : public tickmind::EventSound {
  public:
    void Play(tickmind::SoundEvent) override {}
};

class ShotClock final : public tickmind::Clock {
  public:
    tickmind::TDateTime Now() const override { return 46000; }
};

} // namespace

int main(int argc, char** argv) {
    using namespace tickmind;
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    test::TempDir dir;
    const SettingsStore settings(dir.File("Tickmind.ini"));
    static_cast<void>(Write(settings, keys::CountryCode, "48"));
    static_cast<void>(Write(settings, keys::PhoneNumber, "600700800"));
    static_cast<void>(Write(settings, keys::SMSGateway, "text.plusgsm.pl"));
    static_cast<void>(Write(settings, keys::UseSMTP, 1));
    static_cast<void>(Write(settings, keys::SmtpServer, "smtp.example.org"));
    static_cast<void>(Write(settings, keys::SmtpPort, "465"));
    static_cast<void>(Write(settings, keys::SmtpUser, "me@example.org"));
    static_cast<void>(Write(settings, keys::SmtpPassword, "c2c4c6"));
    static_cast<void>(Write(settings, keys::SmtpSender, "me@example.org"));
    Language language;
    language.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/english.lng");
    ShotClock fixedClock;
    NoSound sound;
    AppServices services{language,           settings, fixedClock, sound, dir.Path().string(),
                         TICKMIND_RESOURCES, "",       {}};
    TSmsF page(services, nullptr);
    page.LoadSettings();
    page.resize(460, 400);
    page.show();
    app.processEvents();
    return page.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
