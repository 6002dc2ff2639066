#include "command_rules.h"

namespace tickmind {

CommandStates DecideCommands(const CommandContext& c) {
    CommandStates s;
    // A task whose reminder or editor is open is left alone by the commands on one task.
    const TTask* free = c.selected == 1 && c.single && !c.single->InReminder ? c.single : nullptr;
    const CommandPicture kind =
        free && free->CycleMode != 0 ? CommandPicture::Cyclic : CommandPicture::Single;
    s.add = true;
    s.change = c.active != ListKind::Trash && free;
    s.del = free || c.selected > 1;
    s.undelete = c.trashSelected > 0;
    s.undeleteAndEdit = c.trashSelected == 1;
    s.removeFromTrash = c.trashSelected > 0;
    s.emptyTrash = true;
    s.stop = free && !free->Ended;
    s.start = c.active == ListKind::All && free && free->Ended;
    s.selectAll = true;
    s.reverseSelection = true;
    s.stopPicture = s.stop ? kind : CommandPicture::None;
    s.startPicture = s.start ? kind : CommandPicture::None;
    return s;
}

} // namespace tickmind
