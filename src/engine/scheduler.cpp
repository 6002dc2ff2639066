#include "scheduler.h"

#include <cmath>

#include "core/cycle.h"
#include "core/values.h"

namespace tickmind {

SoundChoice ChooseSound(const TTask& task, const std::string& favouriteSound,
                        const std::function<bool(const std::string&)>& fileExists) {
    const std::string& sound = task.Sound;
    SoundChoice choice;
    if (sound.empty()) return choice;
    if (sound == std::string(1, SoundMarker)) {
        choice.kind = SoundChoice::System;
        return choice;
    }
    if (sound.rfind(std::string(3, SoundMarker), 0) == 0) {
        choice.kind = SoundChoice::Melody;
        choice.melody = ReadInteger(std::string_view(sound).substr(3), 0);
        return choice;
    }
    std::string path = sound == std::string(2, SoundMarker) ? favouriteSound : sound;
    if (!path.empty() && path.front() == '"') path = path.size() >= 2 ? path.substr(1, path.size() - 2) : std::string();
    if (path.empty() || !fileExists(path)) {
        choice.kind = SoundChoice::System;
        return choice;
    }
    choice.kind = SoundChoice::File;
    choice.path = path;
    // Looping needs a window whose answer stops it.
    choice.loop = task.PlaySndAgain && !task.NoWindow;
    return choice;
}

CommandKind KindOfCommand(const std::string& command) {
    if (command.empty()) return CommandKind::None;
    if (command.rfind(ShutdownCommandPrefix, 0) == 0) return CommandKind::Shutdown;
    if (command.rfind(ImportCommandPrefix.substr(0, 3), 0) == 0) return CommandKind::Import;
    return CommandKind::CommandLine;
}

ImportCommand ParseImportCommand(const std::string& command) {
    ImportCommand import;
    if (command.size() < 5) return import;
    const char mode = command[4];
    if (mode < '1' || mode > '3') return import;
    import.mode = mode;
    import.path = command.size() > 6 ? command.substr(6) : std::string();
    return import;
}

bool EntersHot(const TTask& task, TDateTime now, bool shownInHot) {
    return !shownInHot && task.Activation - now < task.ToHot;
}

TickOutcome RunTick(TaskList& tasks, TDateTime now, const TickSettings& settings, const Clock& clock,
                    const std::function<bool(std::int32_t)>& inHotRows,
                    const std::function<bool(const std::string&)>& fileExists) {
    TickOutcome out;
    int fired = 0;
    for (const auto& entry : tasks) {
        if (fired >= MaxFiredPerTick) break;
        if (!entry) continue;
        TTask& t = *entry;
        if (t.Removed || t.ID == IdRemovedForGood || t.Activation == 0 || t.Ended || t.InReminder) continue;
        if (now >= t.Activation) {
            ++fired;
            t.InReminder = true;
            FiredTask f{t.ID, ChooseSound(t, settings.favouriteSound, fileExists), KindOfCommand(t.Command)};
            if (f.command == CommandKind::Shutdown) {
                // The system may go down: settle the task now.
                if (t.CycleMode != 0) {
                    RecomputeActivation(t, clock, Overtime::Ignored); // it fired on time
                    if (t.Accepted != -1) t.Accepted = t.Activation;
                } else {
                    t.Ended = true;
                    t.Removed = settings.moveFinishedToTrash;
                }
            }
            if (f.command != CommandKind::None) out.saveForCommand = true;
            out.fired.push_back(f);
            if (f.command == CommandKind::Import) {
                out.endedByImport = true;
                return out;
            }
        }
        if (EntersHot(t, clock.Now(), inHotRows(t.ID))) out.enteredHot.push_back(t.ID);
    }
    const double timeOfDay = now - std::floor(now);
    out.midnightMinute = now >= 0 && timeOfDay < OneMinute;
    return out;
}

} // namespace tickmind
