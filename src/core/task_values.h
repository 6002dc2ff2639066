#pragma once
// The two encoded task values, read and written in one place so that the tick, the editor, the
// countdown and the platform agree on what a stored value means.
//
// Sound: empty = none; the byte 0x95 the system sound; 0x95 0x95 the favourite sound file;
// 0x95 0x95 0x95 and a number a PC-speaker melody; anything else a sound file path, optionally
// in double quotes.
// Command: empty = nothing; 0x95 0x95 0x95, a blank and decimal flags a shutdown; 0xFF 0xFF 0xFF,
// a blank, a mode digit 1 to 3, ":" and a path a scheduled import; anything else a command line.
#include <functional>
#include <string>
#include <string_view>

namespace tickmind {

inline constexpr char SoundMarker = '\x95';
inline const std::string DefaultSoundValue = "\x95";
inline const std::string FavouriteSoundValue = "\x95\x95";
inline const std::string MelodySoundPrefix = "\x95\x95\x95";
inline const std::string ShutdownCommandPrefix = "\x95\x95\x95 ";
inline const std::string ImportCommandPrefix = "\xFF\xFF\xFF ";

// The PC-speaker melodies are numbered 0 ("OK") to 12 ("Climb").
inline constexpr int MelodyCount = 13;

struct SoundValue {
    enum Form { None, Default, Favourite, Melody, File };
    Form form = None;
    int melody = 0;   // Melody: 0 to 12; a number that is missing, damaged or unknown gives 0 ("OK")
    std::string path; // File: the path without its double quotes
    bool operator==(const SoundValue&) const = default;
};

SoundValue ParseSound(std::string_view value);
std::string ComposeSound(const SoundValue& sound);
std::string MelodySoundValue(int melody);

// A sound file name as stored (also the favourite sound setting): a leading double quote is
// dropped, and the closing one when it is there, so an unclosed quote loses nothing else.
std::string SoundFilePath(std::string_view stored);

// What a Sound value plays, as the tick and the editor's play button both need it: the favourite
// resolved, a missing file replaced by the system sound.
struct SoundChoice {
    enum Kind { None, System, Melody, File };
    Kind kind = None;
    int melody = 0; // 0 is the first melody, "OK"
    std::string path;
    bool loop = false;
    bool operator==(const SoundChoice&) const = default;
};
// loop: the file is to repeat until stopped; fileExists decides between the file and the system sound.
SoundChoice ChooseSound(std::string_view sound, const std::string& favouriteSound, bool loop,
                        const std::function<bool(const std::string&)>& fileExists);

enum class ShutdownKind { None = 0, Halt = 1, PowerOff = 2, Reboot = 4, LogOff = 8 };
inline constexpr int ShutdownKindMask = 0x0F;
inline constexpr int ShutdownForceFlag = 16;

struct ShutdownOrder {
    ShutdownKind kind = ShutdownKind::None;
    bool force = false;
    bool operator==(const ShutdownOrder&) const = default;
};

struct CommandValue {
    // Unusable: begins with three marker bytes but is no shutdown or import the menus make; it
    // runs, shuts down and imports nothing, and the editor keeps it as it is.
    enum Form { None, Line, Shutdown, Import, Unusable };
    Form form = None;
    ShutdownOrder shutdown; // Shutdown: a kind, never None
    int importMode = 0;     // Import: 1 to 3
    std::string importFile; // Import: may be empty
    bool operator==(const CommandValue&) const = default;
};

CommandValue ParseCommand(std::string_view command);
std::string ShutdownCommandValue(ShutdownOrder order);
std::string ImportCommandValue(int mode, std::string_view file);

// True when the command starts with the shutdown prefix, whatever follows it.
bool IsShutdownCommand(std::string_view command);
// The flags after the shutdown prefix: a plain decimal number, else 0 (a negative or damaged
// value never shuts anything down).
int ShutdownFlags(std::string_view command);
// Exactly one of the kind bits names the kind; none or several give None, so a damaged value
// never picks the more drastic of two meanings. Bits above "force" are ignored.
ShutdownKind ShutdownKindOf(int flags);
ShutdownOrder ParseShutdownCommand(std::string_view command);

// "Halt", "PowerOff", "Reboot", "LogOff" (also the names logind knows); "None".
std::string_view ShutdownKindName(ShutdownKind kind);

} // namespace tickmind
