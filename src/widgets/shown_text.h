#pragma once
// Stored bytes as the windows show them: the one way from a file's text (a task's name, text or
// type, a setting) to a QString. Valid UTF-8 stays, any other byte is read as Windows-1250, so
// files of the Windows versions show their letters instead of replacement characters.
#include <QString>
#include <string_view>

namespace tickmind {

QString ShownText(std::string_view bytes);

// A text of several lines (CR LF between them, as stored) with "\n" line ends for a memo.
QString ShownLines(std::string_view bytes);

} // namespace tickmind
