/*
 * Builds tasks, summarises their text and compares them for the duplicate check of an import.
 * SameTask and SameTaskHash form a matching pair for hashed containers: the hash mixes only fields
 * that SameTask compares, so tasks it finds equal always hash alike. MakeWarningTask and
 * SetReferenceTime are small helpers that fill fields with fixed values.
 */
#include "task.h"

#include <functional>

#include "task_file.h"

namespace tickmind {

// Activation starts equal to start; fields not listed here, such as ToHot, Snoozed and
// ReferenceTime, keep the defaults declared in the class.
TTask::TTask(std::string name, std::string text, TDateTime start, TDateTime stop, bool dontRemindWhenOvertime,
             std::string sound, std::int32_t id, std::int32_t cycleMode, std::int32_t cycle1,
             std::int32_t cycle2, std::int32_t noWeekend, std::string command, bool runMinimized,
             bool minimizeOthers, bool sendSMS, std::int32_t waitForSMS, TDateTime accepted, std::string type,
             bool noWindow, bool playSndAgain)
    : Name(std::move(name)), Text(std::move(text)), Command(std::move(command)), RunMinimized(runMinimized),
      MinimizeOthers(minimizeOthers), Start(start), Stop(stop),
      DontRemindWhenOvertime(dontRemindWhenOvertime), Sound(std::move(sound)), PlaySndAgain(playSndAgain),
      ID(id), Type(std::move(type)), SendSMS(sendSMS), WaitForSMS(waitForSMS), CycleMode(cycleMode),
      Cycle_1(cycle1), Cycle_2(cycle2), Activation(start), Accepted(accepted), NoWindow(noWindow),
      NoWeekend(noWeekend) {}

std::string TextSummary(const TTask& task) {
    // Works on the stored form from EncodeText; a stored "Call back  #0later" yields "Call
    // back...".
    const std::string stored = EncodeText(task.Text);
    const std::size_t cut = stored.find("#0");
    if (cut == std::string::npos) return stored;
    std::string first = stored.substr(0, cut);
    // Bytes up to and including space are trimmed; bytes above 127 are compared as unsigned and
    // kept.
    while (!first.empty() && static_cast<unsigned char>(first.back()) <= ' ')
        first.pop_back();
    return first + "...";
}

bool SameTask(const TTask& a, const TTask& b) {
    return a.Name == b.Name && a.Text == b.Text && a.Command == b.Command &&
           a.RunMinimized == b.RunMinimized && a.MinimizeOthers == b.MinimizeOthers && a.Start == b.Start &&
           a.Stop == b.Stop && a.DontRemindWhenOvertime == b.DontRemindWhenOvertime && a.Sound == b.Sound &&
           a.Type == b.Type && a.SendSMS == b.SendSMS && a.WaitForSMS == b.WaitForSMS &&
           a.CycleMode == b.CycleMode && a.Cycle_1 == b.Cycle_1 && a.Cycle_2 == b.Cycle_2 &&
           a.ToHot == b.ToHot && a.Ended == b.Ended && a.NoWindow == b.NoWindow &&
           a.NoWeekend == b.NoWeekend && a.Removed == b.Removed && a.PlaySndAgain == b.PlaySndAgain;
}

std::size_t SameTaskHash(const TTask& t) {
    std::size_t h = 0;
    // Order-dependent combining step; each field's hash is folded into h in turn.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    // +0.0 and -0.0 compare equal, so they must hash alike.
    auto real = [&](double d) { mix(d == 0 ? 0 : std::hash<double>{}(d)); };
    mix(std::hash<std::string>{}(t.Name));
    mix(std::hash<std::string>{}(t.Text));
    mix(std::hash<std::string>{}(t.Command));
    mix(std::hash<std::string>{}(t.Sound));
    mix(std::hash<std::string>{}(t.Type));
    real(t.Start);
    real(t.Stop);
    real(t.ToHot);
    // Integer fields share one weighted sum; collisions only cost speed, since SameTask decides
    // equality.
    mix(static_cast<std::size_t>(t.CycleMode) * 31 + static_cast<std::size_t>(t.Cycle_1) * 17 +
        static_cast<std::size_t>(t.Cycle_2) * 7 + static_cast<std::size_t>(t.NoWeekend) * 3 +
        static_cast<std::size_t>(t.WaitForSMS));
    // Eight booleans packed into the low byte of one value.
    mix((t.RunMinimized ? 1u : 0u) | (t.MinimizeOthers ? 2u : 0u) | (t.DontRemindWhenOvertime ? 4u : 0u) |
        (t.SendSMS ? 8u : 0u) | (t.Ended ? 16u : 0u) | (t.NoWindow ? 32u : 0u) | (t.Removed ? 64u : 0u) |
        (t.PlaySndAgain ? 128u : 0u));
    return h;
}

std::unique_ptr<TTask> MakeWarningTask(std::string text, TDateTime now) {
    // Positional arguments: stop 0, ID IdNotInList, Cycle_1 -1, NoWeekend -1, Accepted -1 and Type
    // "-1", with noWindow false.
    return std::make_unique<TTask>("WARNING", std::move(text), now, 0, false, "", IdNotInList, 0, -1, 0, -1,
                                   "", false, false, false, 0, -1, "-1", false, false);
}

void SetReferenceTime(TTask& task, TDateTime t) {
    task.ReferenceTime = t;
    task.UseReferenceTime = t != 0;
}

} // namespace tickmind
