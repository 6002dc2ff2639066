// The desktop program: start-up checks, one instance per data folder, the main window.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string_view>
#include <unistd.h>

#include "app/program_settings.h"
#include "app/startup_language.h"
#include "app/startup_logic.h"
#include "config/apply_language.h"
#include "config/language.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/format_message.h"
#include "core/settings_keys.h"
#include "editing/task_editor_window.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "editing/types_window.h"
#include "mail/mail_service.h"
#include "mail/sms_page.h"
#include "mainwindow/main_window.h"
#include "platform/curl_smtp.h"
#include "platform/desktop_sound_player.h"
#include "platform/desktop_windows.h"
#include "platform/event_sound.h"
#include "platform/http_client.h"
#include "platform/keyring.h"
#include "platform/process_sendmail.h"
#include "platform/shutdown_service.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "reminders/command_line.h"
#include "reminders/command_runner.h"
#include "reminders/fired_command.h"
#include "reminders/reminder_thread.h"
#include "search/search_window.h"
#include "update/download_window.h"
#include "update/version_check.h"
#include "views/month_window.h"
#include "views/report_window.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

constexpr const char* Usage = "usage: tickmind [--data-dir DIR] [--quit]\n"
                              "  --data-dir DIR  the folder of tasks.dat and Tickmind.ini\n"
                              "  --quit          close the running instance without questions\n";

// Messages shown before the language file is loaded are fixed English texts. They go to
// standard error too, for a start from a terminal or a session log.
void Fail(const QString& text) {
    std::cerr << "tickmind: " << text.toStdString() << "\n";
    QMessageBox::critical(nullptr, MessageCaption(), text);
}

// Start-up messages that come after the language file: its line, or the English text when the
// file is older than the line.
constexpr int LineTasksUnreadable = 26;
constexpr int LineBackupNotMade = 27;

QString LanguageMessage(const Language& language, int line, const char* english, const std::string& why) {
    const QString format = LanguageLineOr(language, SecMessages, line, english);
    return QString::fromStdString(CaretToLineBreak(FormatMessage(format.toStdString(), {why})));
}

class BoxMessages final : public StartupMessages {
  public:
    void Error(const std::string& text) override { Fail(QString::fromStdString(text)); }
    void Warning(const std::string& text) override {
        QMessageBox::warning(nullptr, MessageCaption(), QString::fromStdString(text));
    }
    bool AskYesNo(const std::string& text) override {
        return QMessageBox::warning(nullptr, MessageCaption(), QString::fromStdString(text),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
};

std::string ResourceFolder() {
    if (const char* env = std::getenv("TICKMIND_RESOURCES"); env && *env) return env;
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tickmind");
    if (QFileInfo(installed + QStringLiteral("/language")).isDir())
        return QDir(installed).canonicalPath().toStdString();
    return TICKMIND_SOURCE_RESOURCES;
}

// The data folder must take files; a probe file proves it (root ignores permissions). Its name
// is this process's own, so starts at the same moment never trip over each other's probe.
QString DataFolderProblem(const std::string& folder) {
    const std::string probe = DataFile(folder, ".tickmind-write-test-" + std::to_string(::getpid()));
    const WriteResult written = WriteFileAtomically(probe, "ok");
    std::remove(probe.c_str());
    return written.ok ? QString() : QString::fromStdString(written.error);
}

char DecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point == QLatin1String(",") ? ',' : '.';
}

int Run(int argc, char** argv) {
    // Asking a running instance to quit, or for the usage, needs no display: a logout script
    // or a terminal may have none.
    const bool quitOnly = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        return std::string_view(arg) == "--quit" || std::string_view(arg) == "--help";
    });
    const std::unique_ptr<QCoreApplication> app = quitOnly ? std::make_unique<QCoreApplication>(argc, argv)
                                                           : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tickmind"));
    if (!quitOnly) {
        QGuiApplication::setApplicationDisplayName(QString());
        // Lets the desktop match the windows to the installed menu entry and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("tickmind"));
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }

    std::string dataDir;
    bool quit = false;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--quit")) {
            quit = true;
        } else if (args[i] == QLatin1String("--data-dir") && i + 1 < args.size()) {
            dataDir = args[++i].toStdString();
        } else if (args[i] == QLatin1String("--help")) {
            std::cout << Usage;
            return 0;
        } else {
            std::cerr << "tickmind: unexpected argument " << args[i].toStdString() << "\n" << Usage;
            return 2;
        }
    }
    const std::string dataFolder = ResolveDataFolder(dataDir, DataFolderEnv::FromProcess());
    const QString folder = QString::fromStdString(dataFolder);

    if (quit) {
        const QByteArray answer = SingleInstance::Send(folder, QuitRequest);
        if (answer == QuitAnswer) {
            std::cout << QuitAnswer << "\n";
            return 0;
        }
        std::cerr << "tickmind: no running instance for " << dataFolder << "\n";
        return 1;
    }

    auto folderProblem = [&folder](const QString& problem) {
        Fail(QStringLiteral("Tickmind cannot use its data folder\n%1:\n%2").arg(folder, problem));
        return 1;
    };
    // Made first, so the instance's name is the folder's however its path is spelt.
    if (!QDir().mkpath(folder)) return folderProblem(QStringLiteral("it cannot be created"));

    // Caught from before the instance can be reached: a logout's signal to a start that is still
    // probing its folder waits in the signal pipe and ends the start from the event loop.
    TerminationSignals termination;
    // A second start hands over to the first before it loads anything, so it can never write
    // an older task file over changes the first one saves meanwhile.
    SingleInstance instance(folder);
    if (!instance.Listen()) {
        SingleInstance::Send(folder, ActivateRequest);
        return 0;
    }
    if (const QString problem = DataFolderProblem(dataFolder); !problem.isEmpty())
        return folderProblem(problem);
    // A quit request or a termination signal while a start-up question is open ends the start.
    bool quitDuringStart = false;
    auto endStart = [&] {
        quitDuringStart = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
    };
    const auto startQuit = QObject::connect(&instance, &SingleInstance::quitRequested, &instance, endStart);
    const auto startTerm =
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &instance, endStart);

    const std::string resources = ResourceFolder();
    const SettingsStore settings(DataFile(dataFolder, "Tickmind.ini"), DecimalSeparator());
    BoxMessages boxes;
    const StartupLanguage chosen =
        PrepareLanguage(settings, dataFolder, resources, boxes, LocaleEnv::FromProcess());
    if (!chosen.run || quitDuringStart) return chosen.exitCode;

    Language language;
    language.LoadLanguageFile(chosen.path); // a faulty file shows itself through the warning task
    DesktopEventSound sound;
    DesktopSoundPlayer player;
    const SystemClock clock;
    AppServices services{language, settings, clock, sound, dataFolder, resources, "", {}};
    services.soundPlayer = &player;
    services.helpFile = FindDataFile(services, chosen.helpFile);
    services.fileFormat.decimalSeparator = settings.DecimalSeparator();

    // Reminder e-mails: the service outlives every reminder window and the main window.
    TTickmindMainForm* mainWindow = nullptr;
    // Passwords in the desktop's keyring: the SMS page stores there, the mail reads when it sends.
    const std::unique_ptr<Keyring> keyring = CreateDesktopKeyring();
    services.keyring = keyring.get();
    CurlSmtpTransport smtp;
    ProcessSendmailTransport sendmail;
    MailService mail(
        smtp, sendmail, clock,
        [&](std::unique_ptr<TTask> warning) {
            if (mainWindow) mainWindow->AddWarningTask(std::move(warning));
        },
        dataFolder);
    services.mail = &mail;
    mail.SetKeyring(keyring.get());

    // A faulty section of a secondary window becomes a warning task, as the main window's does.
    auto languageWarning = [&clock](TTickmindMainForm& owner) -> LanguageWarning {
        return [&owner, &clock](std::string_view section) {
            owner.AddWarningTask(MakeLanguageWarningTask(section, clock.Now()));
        };
    };
    // The type list and its pictures belong to the program; the window asks for them.
    TTaskTypeManager types(language.BuiltInTypeNames());
    types.LoadUserTypes(DataFile(dataFolder, std::string(TypesFileName)));
    TypeImages typeImages(resources);
    typeImages.Rebuild(types);
    // Commands of fired tasks: other windows minimised first when asked, then the command line
    // in the background, or the shutdown countdown (modal: the tick waits for it).
    LogindShutdownService shutdownService;
    const std::unique_ptr<DesktopWindows> desktopWindows = CreateDesktopWindows();
    CommandRunner runner;
    runner.SetDesktopWindows(desktopWindows.get()); // "run minimised" where the desktop lets us

    MainFormParts parts;
    parts.typeIcon = [&](const std::string& type) { return typeImages.Icon(types.ImageIndex(type)); };
    parts.isAnniversary = [&](std::string_view type) { return types.ShowsAnniversary(type); };
    parts.openTypesWindow = [&](TTickmindMainForm& owner) {
        TTickmindTypesForm form(services, types, &owner, languageWarning(owner));
        if (form.exec() != 1) return false;
        typeImages.Rebuild(types);
        return true;
    };
    // Each fired task gets its reminder; its answer comes back as a queued call.
    parts.makeReminder = [&](TTask& task, TTickmindMainForm& owner) -> QObject* {
        auto* reminder = new TMsgThread(services, player, task, &owner);
        QObject::connect(reminder, &TMsgThread::answered, &owner, &TTickmindMainForm::ReminderAnswered,
                         Qt::QueuedConnection);
        QObject::connect(reminder, &TMsgThread::trayHintChanged, &owner, &TTickmindMainForm::UpdateTrayHint);
        return reminder;
    };
    parts.runCommand = [&](TTask& task, TTickmindMainForm& owner) {
        const FiredCommandServices firedCommands{
            language,
            clock,
            shutdownService,
            *desktopWindows,
            [&](const CommandJob& job) { runner.Run(job); },
            [&owner](std::unique_ptr<TTask> warning) { AddTask(owner.Tasks(), std::move(warning)); },
            ::getpid()};
        RunFiredCommand(firedCommands, task);
    };
    // The task editor works on the program's type list; "Try" goes through the command runner.
    parts.editTask = [&](TTickmindMainForm& owner, TTask* existing, TTask& created) {
        TTickmindAddForm form(
            services, types, typeImages, &owner, [&](const CommandJob& job) { runner.Run(job); },
            languageWarning(owner));
        form.LoadTask(existing);
        if (form.exec() != QDialog::Accepted) return false;
        if (!existing) created = form.WorkingTask();
        return true;
    };

    // The report and the month view read the task list; neither changes a task.
    parts.openReport = [&](TTickmindMainForm& owner) {
        TTickmindReportForm form(services, owner.Tasks(), types, typeImages, &owner, languageWarning(owner));
        form.exec();
    };
    parts.openMonthView = [&](TTickmindMainForm& owner) {
        TTickmindMonthViewForm form(services, owner.Tasks(), types, typeImages, &owner,
                                    languageWarning(owner));
        form.exec();
    };

    // The settings window changes the running program at once; the About window tells what runs.
    auto settingsParts = [&](TTickmindMainForm& owner) {
        return ProgramParts{services,
                            owner,
                            types,
                            typeImages,
                            languageWarning(owner),
                            [&](QWidget* parent) -> SettingsPage* {
                                return new TSmsF(services, parent, languageWarning(owner));
                            }};
    };
    parts.openSettings = [&](TTickmindMainForm& owner) {
        ProgramParts program = settingsParts(owner);
        OpenSettingsWindow(program);
    };
    parts.openAbout = [&](TTickmindMainForm& owner) {
        ProgramParts program = settingsParts(owner);
        OpenAboutWindow(program);
    };
    // Search: the window takes its copy of the tasks and fills the main window's result list.
    parts.openSearch = [&](TTickmindMainForm& owner, SearchResults& results) {
        SearchTypeSource source;
        const BuiltInNames builtIn = language.BuiltInTypeNames();
        source.builtInNames.assign(builtIn.begin(), builtIn.end());
        for (const TUserType& type : types.UserTypes())
            source.userTypes.push_back(type.name);
        source.picture = [&](int index) { return typeImages.Icon(index); };
        source.typeIcon = [&](const std::string& type) { return typeImages.Icon(types.ImageIndex(type)); };
        TTickmindSearchingForm form(services, owner.Tasks(), results, std::move(source), &owner,
                                    languageWarning(owner));
        return form.exec() == MrOk;
    };
    // The version check and the download, over Qt Network.
    const std::unique_ptr<HttpClient> http = CreateQtHttpClient();
    StartupVersionCheck versionCheck(*http, settings, language.LanguageName());
    parts.startVersionCheck = [&versionCheck] { (void)versionCheck.Start(); };
    parts.openDownload = [&](TTickmindMainForm& owner, const QString& version, const QString& fileName) {
        TTickmindDownloadForm form(services, *http, &owner, languageWarning(owner));
        if (!version.isEmpty())
            form.SetOfferedVersion(version, fileName, NewestVersionText(language, version));
        form.exec();
    };

    const bool runMinimized = Read(settings, keys::RunMinimized) != 0;
    TTickmindMainForm window(services, std::move(parts));
    mainWindow = &window;
    if (window.TaskFileUnreadable()) {
        // Tasks that could not be read are never replaced by an empty list: nothing is saved.
        Fail(LanguageMessage(language, LineTasksUnreadable,
                             "Tickmind cannot read its task file:^%s^^The file is left as it is. Make it "
                             "readable and start Tickmind again.",
                             window.TaskFileLoad().error));
        return 1;
    }
    KeepDesktopLanguage(settings, chosen);
    QObject::disconnect(startQuit);
    QObject::disconnect(startTerm);
    // Every way out ends here, whatever windows are still open; the window's destructor saves.
    QObject::connect(&window, &TTickmindMainForm::programEnding, &window, [] { QCoreApplication::exit(0); });
    // A tried command that cannot start says so; commands of fired tasks fail silently.
    QObject::connect(&runner, &CommandRunner::TestRunFailed, &window, [&](const QString& command) {
        ShowCommandNotStarted(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window,
                              command, language, sound);
    });
    QObject::connect(&versionCheck, &StartupVersionCheck::newerVersionFound, &window,
                     &TTickmindMainForm::NewerVersionFound, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::activateRequested, &window,
                     &TTickmindMainForm::BringToFront);
    QObject::connect(&instance, &SingleInstance::quitRequested, &window, &TTickmindMainForm::CloseByMessage);
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &TTickmindMainForm::CloseByMessage);

    const bool toTray = Read(settings, keys::MinimizeToTray) != 0 && QSystemTrayIcon::isSystemTrayAvailable();
    window.TrayIcon()->setVisible(toTray);
    if (runMinimized && toTray) {
        // only the tray icon
    } else if (runMinimized) {
        window.showMinimized();
    } else {
        window.BringToFront();
    }
    if (Read(settings, keys::BackupTaskFile) != 0) {
        // Said from inside the event loop, so a quit request can still end the program meanwhile.
        if (const std::string problem = MakeDatedBackup(dataFolder, clock.Now()); !problem.empty())
            QTimer::singleShot(0, &window, [&window, &language, problem] {
                const QString text =
                    LanguageMessage(language, LineBackupNotMade,
                                    "The dated backup of the task file was not made:^%s", problem);
                std::cerr << "tickmind: " << text.toStdString() << "\n";
                QMessageBox::warning(&window, MessageCaption(), text);
            });
    }
    const int exitCode = QCoreApplication::exec();
    // Sends still running get a few seconds; failures become warning tasks saved with the rest.
    mail.Finish(std::chrono::seconds(3));
    return exitCode;
}

} // namespace
} // namespace tickmind

int main(int argc, char** argv) {
    return tickmind::Run(argc, argv);
}
