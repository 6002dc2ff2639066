#pragma once
// What the windows need from the program, handed in at construction instead of globals.
#include <string>

#include "config/language.h"
#include "core/date_time.h"
#include "core/settings_store.h"
#include "core/task_file.h"
#include "platform/event_sound.h"
#include "platform/sound_player.h"

namespace tickmind {

class Keyring;
class MailService;

inline constexpr char ApplicationTitle[] = "Tickmind 2.4";

struct AppServices {
    Language& language;
    const SettingsStore& settings;
    const Clock& clock;
    EventSound& sound;
    std::string dataFolder;     // tasks.dat, Tickmind.ini, backup/ ...
    std::string resourceFolder; // shipped files: language/, icons/, help/ ...
    std::string helpFile;       // the help page F1 opens
    TaskFileFormat fileFormat;
    SoundPlayer* soundPlayer = nullptr; // the sounds of firing tasks; none in most tests
    MailService* mail = nullptr;        // sends the e-mail of an unanswered reminder; none in most tests
    Keyring* keyring = nullptr; // the desktop's keyring; none in most tests: passwords stay in the INI
};

// A data file looked up by name: the data folder first, then the resource folder.
std::string FindDataFile(const AppServices& services, const std::string& name);

} // namespace tickmind
