/*
 * Turns stored bytes into shown text through DisplayText; ShownLines also changes each CR LF line
 * end to LF.
 */
#include "widgets/shown_text.h"

#include "core/text_encoding.h"

namespace tickmind {

QString ShownText(std::string_view bytes) {
    return QString::fromStdString(DisplayText(bytes));
}

QString ShownLines(std::string_view bytes) {
    return ShownText(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace tickmind
