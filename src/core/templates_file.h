#pragma once
// tasks.tpl: named tasks from which new tasks are made. One section per template, named by the
// template, with the 25 key lines of a task and a blank line; no header.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "task_file.h"

namespace tickmind {

inline constexpr std::string_view TemplatesFileName = "tasks.tpl";

// Section names in file order; the first of several equal names (without regard to case) only.
std::vector<std::string> TemplateNames(std::string_view fileText);
// Sorted without regard to case, for the menu.
std::vector<std::string> SortedTemplateNames(std::string_view fileText);

// Blanks and tabs around a name do not count.
std::string TrimTemplateName(std::string_view name);
// A usable new name: not blank, on one line, and no template of that name in any letter case.
bool TemplateNameFree(std::string_view name, const std::vector<std::string>& names);

// The file text with the task stored under the (trimmed) name at its end.
std::string AppendTemplate(std::string_view fileText, std::string_view name, const TTask& task,
                           const TaskFileFormat& format, const BuiltInNames& builtIn);
// The file text without that template's sections (every one of the name, without regard to
// case, so the name is gone from the list); unchanged when there is none.
std::string RemoveTemplate(std::string_view fileText, std::string_view name);

// A new task (ID -1000, no activation, Accepted -1) from the template, or null when there is none.
std::unique_ptr<TTask> TaskFromTemplate(std::string_view fileText, std::string_view name,
                                        const BuiltInNames& builtIn);

} // namespace tickmind
