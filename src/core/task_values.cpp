/*
 * Parses and composes the stored Sound and Command values, whose leading marker bytes choose their
 * meaning. ParseSound and ComposeSound convert between stored text and SoundValue, and ChooseSound
 * turns a stored sound into what is to be played, with the favourite resolved and missing files
 * replaced. ParseCommand sorts a command into a plain line, a shutdown, an import or an unusable
 * value, and the Shutdown helpers split the flags into a kind and a force bit. Numbers after a
 * prefix go through DecimalOrMinusOne, so a damaged number falls back to a harmless value rather
 * than failing.
 */
#include "task_values.h"

#include <algorithm>
#include <charconv>

namespace tickmind {
namespace {

// Decimal digits only (no sign, no blank), fitting an int; nullopt-like -1 otherwise.
int DecimalOrMinusOne(std::string_view digits) {
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int value = 0;
    // The all_of check has already refused a leading '-', which from_chars would accept;
    // from_chars still fails on a number too large for int, so "99999999999" gives -1.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    return value;
}

// This is the import prefix without its blank; any command starting with these three bytes is
// never a plain command line.
const std::string ImportMarkers = "\xFF\xFF\xFF";

} // namespace

SoundValue ParseSound(std::string_view value) {
    SoundValue sound;
    if (value.empty()) return sound;
    // Exact marker values are tested before the melody prefix, so the one- and two-byte values
    // never reach the prefix test.
    if (value == DefaultSoundValue) {
        sound.form = SoundValue::Default;
    } else if (value == FavouriteSoundValue) {
        sound.form = SoundValue::Favourite;
    } else if (value.starts_with(MelodySoundPrefix)) {
        sound.form = SoundValue::Melody;
        // The prefix alone leaves an empty number, and 13 is out of range, so both give melody 0.
        const int n = DecimalOrMinusOne(value.substr(MelodySoundPrefix.size()));
        sound.melody = n >= 0 && n < MelodyCount ? n : 0;
    } else {
        sound.form = SoundValue::File;
        // Any other text is a file path, even one or two marker bytes followed by more text.
        sound.path = SoundFilePath(value);
    }
    return sound;
}

std::string ComposeSound(const SoundValue& sound) {
    switch (sound.form) {
    case SoundValue::None:
        return {};
    case SoundValue::Default:
        return DefaultSoundValue;
    case SoundValue::Favourite:
        return FavouriteSoundValue;
    case SoundValue::Melody:
        // Out-of-range melody numbers are clamped: 20 is written as 12, -3 as 0.
        return MelodySoundPrefix + std::to_string(std::clamp(sound.melody, 0, MelodyCount - 1));
    case SoundValue::File:
        // A path that would read back as a marker value is kept apart by quotes.
        if (sound.path.empty() || sound.path.front() == SoundMarker || sound.path.front() == '"')
            return '"' + sound.path + '"';
        return sound.path;
    }
    return {};
}

std::string MelodySoundValue(int melody) {
    return ComposeSound({SoundValue::Melody, melody, {}});
}

std::string SoundFilePath(std::string_view stored) {
    if (stored.empty() || stored.front() != '"') return std::string(stored);
    stored.remove_prefix(1);
    // Example: "\"a b\"" gives "a b", and "\"a b" also gives "a b".
    if (!stored.empty() && stored.back() == '"') stored.remove_suffix(1);
    return std::string(stored);
}

SoundChoice ChooseSound(std::string_view stored, const std::string& favouriteSound, bool loop,
                        const std::function<bool(const std::string&)>& fileExists) {
    const SoundValue sound = ParseSound(stored);
    SoundChoice choice;
    switch (sound.form) {
    case SoundValue::None:
        return choice;
    case SoundValue::Default:
        choice.kind = SoundChoice::System;
        return choice;
    case SoundValue::Melody:
        choice.kind = SoundChoice::Melody;
        choice.melody = sound.melody;
        return choice;
    case SoundValue::Favourite:
    case SoundValue::File:
        break;
    }
    // The favourite setting may be quoted just like a stored path, so it also goes through
    // SoundFilePath.
    const std::string path = sound.form == SoundValue::Favourite ? SoundFilePath(favouriteSound) : sound.path;
    // An empty path or a missing file falls back to System, so a sound is still heard; loop only
    // applies to files.
    if (path.empty() || !fileExists(path)) {
        choice.kind = SoundChoice::System;
        return choice;
    }
    choice.kind = SoundChoice::File;
    choice.path = path;
    choice.loop = loop;
    return choice;
}

bool IsShutdownCommand(std::string_view command) {
    return command.starts_with(ShutdownCommandPrefix);
}

int ShutdownFlags(std::string_view command) {
    if (!IsShutdownCommand(command)) return 0;
    // The -1 from a damaged number becomes 0, which ShutdownKindOf maps to None.
    return std::max(DecimalOrMinusOne(command.substr(ShutdownCommandPrefix.size())), 0);
}

ShutdownKind ShutdownKindOf(int flags) {
    // Example: 18 is 16 + 2, so the kind bits give 2, PowerOff; 3 (Halt and PowerOff together)
    // matches no case and gives None.
    switch (flags & ShutdownKindMask) {
    case 1:
        return ShutdownKind::Halt;
    case 2:
        return ShutdownKind::PowerOff;
    case 4:
        return ShutdownKind::Reboot;
    case 8:
        return ShutdownKind::LogOff;
    default:
        return ShutdownKind::None;
    }
}

ShutdownOrder ParseShutdownCommand(std::string_view command) {
    const int flags = ShutdownFlags(command);
    const ShutdownKind kind = ShutdownKindOf(flags);
    // Force counts only together with a kind, so flags of 16 alone give None without force.
    return {kind, kind != ShutdownKind::None && (flags & ShutdownForceFlag) != 0};
}

CommandValue ParseCommand(std::string_view command) {
    CommandValue value;
    if (command.empty()) return value;
    // The shutdown prefix starts with these three bytes; anything after them that does not parse
    // as a shutdown, such as the bytes followed by "x", is Unusable rather than a command line.
    if (command.starts_with(MelodySoundPrefix)) {
        value.shutdown = ParseShutdownCommand(command);
        value.form =
            value.shutdown.kind != ShutdownKind::None ? CommandValue::Shutdown : CommandValue::Unusable;
        return value;
    }
    if (command.starts_with(ImportMarkers)) {
        value.form = CommandValue::Unusable;
        if (!command.starts_with(ImportCommandPrefix)) return value;
        const std::string_view rest = command.substr(ImportCommandPrefix.size());
        // Example: rest "2:C:\x" gives mode 2 and file "C:\x"; "2:" gives an empty file; "4:a" and
        // "2" are Unusable.
        if (rest.size() < 2 || rest[0] < '1' || rest[0] > '3' || rest[1] != ':') return value;
        value.form = CommandValue::Import;
        value.importMode = rest[0] - '0';
        value.importFile = std::string(rest.substr(2));
        return value;
    }
    value.form = CommandValue::Line;
    return value;
}

std::string ShutdownCommandValue(ShutdownOrder order) {
    return ShutdownCommandPrefix +
           std::to_string(static_cast<int>(order.kind) + (order.force ? ShutdownForceFlag : 0));
}

std::string ImportCommandValue(int mode, std::string_view file) {
    // The mode is clamped to 1 to 3, so the value always parses back as an import.
    return ImportCommandPrefix + std::to_string(std::clamp(mode, 1, 3)) + ":" + std::string(file);
}

std::string_view ShutdownKindName(ShutdownKind kind) {
    switch (kind) {
    case ShutdownKind::Halt:
        return "Halt";
    case ShutdownKind::PowerOff:
        return "PowerOff";
    case ShutdownKind::Reboot:
        return "Reboot";
    case ShutdownKind::LogOff:
        return "LogOff";
    case ShutdownKind::None:
        break;
    }
    return "None";
}

} // namespace tickmind
