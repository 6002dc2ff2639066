#include "task.h"

#include "task_file.h"

namespace tickmind {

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
    const std::string stored = EncodeText(task.Text);
    const std::size_t cut = stored.find("#0");
    if (cut == std::string::npos) return stored;
    std::string first = stored.substr(0, cut);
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

std::unique_ptr<TTask> MakeWarningTask(std::string text, TDateTime now) {
    return std::make_unique<TTask>("WARNING", std::move(text), now, 0, false, "", IdNotInList, 0, -1, 0, -1,
                                   "", false, false, false, 0, -1, "-1", false, false);
}

void SetReferenceTime(TTask& task, TDateTime t) {
    task.ReferenceTime = t;
    task.UseReferenceTime = t != 0;
}

} // namespace tickmind
