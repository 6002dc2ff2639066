/*
 * Converts the settings file's TColor and TFontSpec values to and from QColor and QFont. A colour
 * whose top byte is all ones selects a palette role by its low byte. Any other colour is packed
 * with red in the low byte, then green, then blue.
 */
#include "qt_values.h"

#include "widgets/shown_text.h"

namespace tickmind {
namespace {

// Pairs a low-byte index with the palette role that supplies its colour.
struct SystemRole {
    int index;
    QPalette::ColorRole role;
};

// Several indices share a role. An index not listed resolves to the Window role.
constexpr SystemRole SystemRoles[] = {
    {1, QPalette::Window},
    {4, QPalette::Button},
    {5, QPalette::Base},
    {7, QPalette::ButtonText},
    {8, QPalette::Text},
    {9, QPalette::HighlightedText},
    {13, QPalette::Highlight},
    {14, QPalette::HighlightedText},
    {15, QPalette::Button},
    {16, QPalette::Mid},
    {17, QPalette::PlaceholderText},
    {18, QPalette::ButtonText},
    {20, QPalette::Light},
    {21, QPalette::Shadow},
    {22, QPalette::Midlight},
    {23, QPalette::ToolTipText},
    {24, QPalette::ToolTipBase},
    {26, QPalette::Link},
};

} // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
    const auto value = static_cast<std::uint32_t>(color);
    // Only the low byte picks the role; the bits between it and the top byte are ignored.
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const int index = static_cast<int>(value & 0xFFu);
        for (const SystemRole& r : SystemRoles)
            if (r.index == index) return palette.color(r.role);
        return palette.color(QPalette::Window);
    }
    // clNone and clDefault, when they reach this point, take the palette's Base colour instead of
    // being read as RGB.
    if (color == clNone || color == clDefault) return palette.color(QPalette::Base);
    // Red sits in the low byte, so 0x0000FF gives QColor(255, 0, 0).
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Packs the same way and drops alpha, so a system colour written back becomes its palette's RGB.
TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(static_cast<std::uint32_t>(color.red()) |
                               (static_cast<std::uint32_t>(color.green()) << 8) |
                               (static_cast<std::uint32_t>(color.blue()) << 16));
}

QFont ToQFont(const TFontSpec& spec, const QFont& base) {
    QFont font = base;
    // An empty name keeps base's family; a stored name passes through ShownText first.
    if (!spec.name.empty()) font.setFamily(ShownText(spec.name));
    // Sizes outside 1 to 199 keep base's point size.
    if (spec.size > 0 && spec.size < 200) font.setPointSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

TFontSpec FromQFont(const QFont& font, TColor color) {
    TFontSpec spec;
    spec.name = font.family().toStdString();
    // A pixel-sized font reports pointSize -1 and is stored as 8 points.
    spec.size = font.pointSize() > 0 ? font.pointSize() : 8;
    spec.color = color;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    return spec;
}

} // namespace tickmind
