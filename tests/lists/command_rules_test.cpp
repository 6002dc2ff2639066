/*
 * Checks DecideCommands against a table of list states. Each case builds a CommandContext from the
 * active tab, the selection counts and at most one selected task. It then compares the enabled
 * commands, rendered by Enabled as words in a fixed order, with the expected text. Selected holds
 * the three task flags a case may set on that task.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lists/command_rules.h"

namespace tickmind {
namespace {

// The enabled commands as words, the pictures as "stop:cyclic" or "start:single".
std::string Enabled(const CommandStates& s) {
    std::string out;
    // Skips disabled commands and puts a single space only between words, so the result has no
    // leading or trailing space.
    auto add = [&out](bool on, const char* word) {
        if (!on) return;
        if (!out.empty()) out += ' ';
        out += word;
    };
    // The order of these calls fixes the word order every expected string in the table must
    // follow.
    add(s.add, "add");
    add(s.change, "change");
    add(s.del, "delete");
    add(s.undelete, "undelete");
    add(s.undeleteAndEdit, "undelete-edit");
    add(s.removeFromTrash, "remove");
    add(s.emptyTrash, "empty");
    add(s.stop, "stop");
    add(s.start, "start");
    add(s.selectAll, "select-all");
    add(s.reverseSelection, "reverse");
    // Indexed by CommandPicture's integer value, so this order must match the enum's, with None at
    // index 0.
    const char* pictures[] = {"", "cyclic", "single"};
    if (s.stopPicture != CommandPicture::None)
        out += std::string(" stop:") + pictures[static_cast<int>(s.stopPicture)];
    if (s.startPicture != CommandPicture::None)
        out += std::string(" start:") + pictures[static_cast<int>(s.startPicture)];
    return out;
}

struct Selected {
    bool cyclic = false;
    bool ended = false;
    bool inReminder = false;
};

TEST(CommandRules, EnablingByListSelectionAndTask) {
    struct Case {
        const char* name;
        ListKind active;
        int selected;
        std::optional<Selected> single;
        int trashSelected;
        const char* enabled;
    };
    // The four commands the table expects whatever is selected, including a task in its reminder
    // or a row with no task.
    const char* always = "add empty select-all reverse";
    const Case cases[] = {
        {"nothing selected", ListKind::All, 0, std::nullopt, 0, "add empty select-all reverse"},
        {"one single task", ListKind::All, 1, Selected{}, 0,
         "add change delete empty stop select-all reverse stop:single"},
        {"one cyclic task in Hot", ListKind::Hot, 1, Selected{true}, 0,
         "add change delete empty stop select-all reverse stop:cyclic"},
        {"one task in its reminder", ListKind::All, 1, Selected{false, false, true}, 0, always},
        {"two tasks", ListKind::Hot, 2, std::nullopt, 0, "add delete empty select-all reverse"},
        {"an ended cyclic task in All", ListKind::All, 1, Selected{true, true}, 0,
         "add change delete empty start select-all reverse start:cyclic"},
        {"an ended single task in All", ListKind::All, 1, Selected{false, true}, 0,
         "add change delete empty start select-all reverse start:single"},
        {"an ended task in Hot", ListKind::Hot, 1, Selected{false, true}, 0,
         "add change delete empty select-all reverse"},
        {"an ended task in its reminder", ListKind::All, 1, Selected{false, true, true}, 0, always},
        {"one row in the Trash tab", ListKind::Trash, 1, Selected{true, true}, 1,
         "add delete undelete undelete-edit remove empty select-all reverse"},
        {"three rows in the Trash tab", ListKind::Trash, 3, std::nullopt, 3,
         "add delete undelete remove empty select-all reverse"},
        {"Trash rows selected behind the All tab", ListKind::All, 0, std::nullopt, 2,
         "add undelete remove empty select-all reverse"},
        {"a row whose task is gone", ListKind::All, 1, std::nullopt, 0, always},
    };
    for (const Case& c : cases) {
        TTask task;
        // With no Selected value the context gets a null task, which stands for several rows or a
        // row whose task is gone. The selected count tells the two apart: two rows still enable
        // delete, one gone row does not.
        if (c.single) {
            task.CycleMode = c.single->cyclic ? 1 : 0;
            task.Ended = c.single->ended;
            task.InReminder = c.single->inReminder;
        }
        const CommandContext context{c.active, c.selected, c.single ? &task : nullptr, c.trashSelected};
        EXPECT_EQ(Enabled(DecideCommands(context)), c.enabled) << c.name;
    }
}

} // namespace
} // namespace tickmind
