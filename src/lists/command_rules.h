#pragma once
// Which task commands of the main window can be used, decided from the active list, its
// selection and the Trash selection. Logic only; the window applies the result to its actions.
#include "core/task.h"
#include "lists/list_rows.h"

namespace tickmind {

struct CommandContext {
    ListKind active = ListKind::All;
    int selected = 0;              // selected rows of the active list (2 stands for several)
    const TTask* single = nullptr; // the task of the only selected row of the active list
    int trashSelected = 0;         // the same for the Trash list, whichever tab is shown
};

// Stop and Start show a picture for the kind of task they would act on; none while disabled.
enum class CommandPicture { None, Cyclic, Single };

struct CommandStates {
    bool add = false;
    bool change = false;
    bool del = false; // Delete, and Delete for good
    bool undelete = false;
    bool undeleteAndEdit = false;
    bool removeFromTrash = false;
    bool emptyTrash = false;
    bool stop = false;
    bool start = false;
    bool selectAll = false;
    bool reverseSelection = false;
    CommandPicture stopPicture = CommandPicture::None;
    CommandPicture startPicture = CommandPicture::None;
    bool operator==(const CommandStates&) const = default;
};

CommandStates DecideCommands(const CommandContext& context);

} // namespace tickmind
