/*
 * Keeps one INI settings file on disk, reading it afresh on every lookup and rewriting it through
 * an atomic write for each change. Copies of a SettingsStore share one Shared block, so a Batch
 * opened on any copy turns later writes on all copies into edits of an in-memory text. That text
 * is loaded from disk at the first write and stored when the last Batch ends. Store skips the
 * rewrite when the bytes are unchanged and the file's mode already suits its content, and picks a
 * private write when a password key is filled. TSettings and the free helpers only pick a section
 * and convert integers, reals, colours and fonts to and from text.
 */
#include "settings_store.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>

#include "file_io.h"
#include "ini_file.h"
#include "settings_keys.h"
#include "values.h"

namespace tickmind {
namespace {

// Lookups scan this table front to back, so ColorToString gives the first name with a matching
// value and StringToColor the first name matching without regard to case; system colours are built
// with SystemColor, which sets the top byte.
constexpr auto kColorNames = std::to_array<ColorName>({
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", SystemColor(0)},
    {"clBackground", SystemColor(1)},
    {"clActiveCaption", SystemColor(2)},
    {"clInactiveCaption", SystemColor(3)},
    {"clMenu", SystemColor(4)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clMenuText", SystemColor(7)},
    {"clWindowText", SystemColor(8)},
    {"clCaptionText", SystemColor(9)},
    {"clActiveBorder", SystemColor(10)},
    {"clInactiveBorder", SystemColor(11)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnShadow", SystemColor(16)},
    {"clGrayText", SystemColor(17)},
    {"clBtnText", SystemColor(18)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clBtnHighlight", SystemColor(20)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clInfoText", SystemColor(23)},
    {"clInfoBk", SystemColor(24)},
    {"clHotLight", SystemColor(26)},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuBar", SystemColor(30)},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
});

// Used by ReadFontValue when the size field does not parse as an integer; it agrees with the
// default size of TFontSpec.
constexpr int kDefaultFontSize = 8;

// A password in its stored form is as good as the password: whoever may read the file has it.
bool HoldsPassword(std::string text) {
    // Parses the whole text just to look up two keys; a key present with an empty value counts as
    // no password, and the first non-empty one ends the search.
    const IniDocument doc(std::move(text));
    for (const TextKey& k : {keys::SmtpPassword, keys::ProxyData}) {
        const IniSection* section = doc.FindSection(k.section);
        if (const auto value = section ? section->Find(k.key) : std::nullopt; value && !value->empty())
            return true;
    }
    return false;
}

// True only when stat succeeds and no group or other permission bit is set; a file that cannot be
// stat'ed reads as not private, so Store rewrites it.
bool IsPrivate(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) == 0;
}

} // namespace

// State shared by a store and all its copies through shared_ptr; mutex guards every field except
// writes, which is atomic so FileWrites reads it without the lock.
struct SettingsStore::Shared {
    std::mutex mutex;
    // Count of open Batch objects across all copies; the file is stored when it drops back to 0.
    int batches = 0;
    bool loaded = false;  // original and text hold the file as the batch found it
    bool existed = false; // the file was there then
    std::string original; // the file's bytes then
    std::string text;     // with the batch's writes
    std::atomic<std::size_t> writes{0};
};

SettingsStore::SettingsStore(std::string path, char decimalSeparator)
    : m_path(std::move(path)), m_decimalSeparator(decimalSeparator), m_shared(std::make_shared<Shared>()) {}

// Only counts the batch; the file is not read until the first write inside it, so a batch with no
// writes never touches the disk. The store must outlive the batch, since only a reference is kept.
SettingsStore::Batch::Batch(const SettingsStore& store) : m_store(store) {
    const std::lock_guard lock(store.m_shared->mutex);
    ++store.m_shared->batches;
}

SettingsStore::Batch::~Batch() {
    m_store.EndBatch();
}

void SettingsStore::EndBatch() const {
    const std::lock_guard lock(m_shared->mutex);
    // Nested or overlapping batches leave the storing to the last one; if no write loaded the
    // text, there is nothing to store.
    if (--m_shared->batches > 0 || !m_shared->loaded) return;
    m_shared->loaded = false;
    // Stored while still holding the mutex, so no WriteSetting on a store sharing this state can
    // run between the snapshot and its replacement.
    Store(m_shared->original, m_shared->existed, m_shared->text);
    // Clearing frees the copies; loaded is already false, so the next batch starts from the file
    // again.
    m_shared->original.clear();
    m_shared->text.clear();
}

std::size_t SettingsStore::FileWrites() const {
    return m_shared->writes;
}

bool SettingsStore::Store(const std::string& old, bool existed, const std::string& text) const {
    // Checked on the new text, so adding a password to an existing file makes its next write
    // private, and an unchanged file holding one is still rewritten if its mode lets others read
    // it.
    const bool secret = HoldsPassword(text);
    // Dialogs write every option on OK; an unchanged file is not worth a rewrite and two syncs.
    if (existed && text == old && (!secret || IsPrivate(m_path))) return true;
    const WriteResult written =
        secret ? WritePrivateFileAtomically(m_path, text) : WriteFileAtomically(m_path, text);
    // Only successful writes count, so FileWrites stays the same across skipped and failed stores.
    if (written.ok) ++m_shared->writes;
    return written.ok;
}

std::span<const ColorName> ColorNames() {
    return kColorNames;
}

// Example: 0x00123456 has no name and gives "$00123456"; a negative value is cast to 32-bit
// unsigned first, so SystemColor(25), which has no entry, gives "$FF000019". The buffer holds
// those ten characters and the terminator.
std::string ColorToString(TColor color) {
    for (const ColorName& c : kColorNames)
        if (c.value == color) return std::string(c.name);
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(color)));
    return buf;
}

// Names are tried first, then "$" hex, then plain integer text through ParseInteger, so "clRed"
// and "$0000FF" give the same value.
std::optional<TColor> StringToColor(std::string_view text) {
    for (const ColorName& c : kColorNames)
        if (EqualsNoCase(c.name, text)) return c.value;
    if (!text.empty() && text.front() == '$') {
        const std::string_view hex = text.substr(1);
        // At most eight digits keep the value within 32 bits; "$" alone is rejected.
        if (hex.empty() || hex.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        // from_chars with base 16 takes no "0x" prefix or sign, and the end check rejects trailing
        // text such as "$12G".
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
        // Values from 0x80000000 up become negative, which is how system colours such as $FF000005
        // come back equal to SystemColor(5).
        return static_cast<TColor>(value);
    }
    return ParseInteger(text);
}

// Fields are joined in the order ReadFontValue splits them; with the default TFontSpec the text
// begins "Tahoma,8,clWindowText," followed by the four style flags.
std::string FontToString(const TFontSpec& font) {
    std::string out = font.name;
    out.append(",").append(FormatInteger(font.size)).append(",").append(ColorToString(font.color));
    for (bool style : {font.bold, font.italic, font.underline, font.strikeOut})
        out.append(",").append(FormatFlag(style));
    return out;
}

void ReadFontValue(std::string_view value, TFontSpec& font) {
    if (value.empty()) return;
    std::string_view rest = value;
    // Returns the text before the next comma and moves past it; with no comma left it returns
    // empty and leaves rest unchanged, so every later field is empty too and strikeOut takes the
    // remainder. For "Arial" alone, name reads empty and strikeOut gets "Arial", which is not "1".
    auto next = [&rest]() -> std::string_view {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return {};
        const std::string_view field = rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
        return field;
    };
    const std::string_view name = next();
    const std::string_view size = next();
    const std::string_view color = next();
    const std::string_view bold = next();
    const std::string_view italic = next();
    const std::string_view underline = next();
    // The last field ends at the next comma if any, so extra fields after strike-out are ignored.
    const std::string_view strikeOut = rest.substr(0, rest.find(','));

    font.name = std::string(name);
    font.size = ParseInteger(size).value_or(kDefaultFontSize);
    // A colour that cannot be read keeps the current one rather than turning black.
    if (const auto c = StringToColor(color)) font.color = *c;
    // Only the exact text "1" sets a style; "true" or "2" clear it.
    font.bold = bold == "1";
    font.italic = italic == "1";
    font.underline = underline == "1";
    font.strikeOut = strikeOut == "1";
}

// Copies the batch text under the lock and parses it outside it, so reads inside a batch see its
// unsaved writes; otherwise the file is read and parsed on every call.
std::optional<std::string> SettingsStore::Find(std::string_view section, std::string_view key) const {
    ReadResult file;
    {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->loaded) file = {ReadResult::Status::Ok, m_shared->text, {}};
    }
    if (!file.ok()) file = ReadWholeFile(m_path);
    // An unreadable file is treated like a missing one, giving nullopt and so the caller's
    // default.
    if (!file.ok()) return std::nullopt;
    const IniDocument doc(std::move(file.bytes));
    const IniSection* s = doc.FindSection(section);
    if (!s) return std::nullopt;
    if (const auto value = s->Find(key)) return std::string(*value);
    return std::nullopt;
}

std::string SettingsStore::ReadSetting(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const {
    // The default is used only when Find gives nothing; a key present with an empty value is
    // returned as empty.
    return Find(section, key).value_or(std::string(defaultValue));
}

bool SettingsStore::WriteSetting(std::string_view section, std::string_view key,
                                 std::string_view value) const {
    const std::lock_guard lock(m_shared->mutex);
    // First path: a batch already holds the text, so only the in-memory copy changes and the disk
    // is left for EndBatch.
    if (m_shared->batches > 0 && m_shared->loaded) {
        auto text = SetIniValue(m_shared->text, section, key, value);
        if (!text) return false;
        m_shared->text = std::move(*text);
        return true;
    }
    const ReadResult old = ReadWholeFile(m_path);
    // A file that exists but cannot be read must not be replaced by one holding a single key.
    if (!old.ok() && old.status != ReadResult::Status::Missing) return false;
    // A missing file starts from the bytes the read returned, and existed stays false so Store
    // cannot skip the write.
    auto text = SetIniValue(old.bytes, section, key, value);
    if (!text) return false;
    // Second path: the first write in a batch takes the snapshot that EndBatch later compares
    // against, then returns without touching the disk.
    if (m_shared->batches > 0) {
        m_shared->loaded = true;
        m_shared->existed = old.ok();
        m_shared->original = old.bytes;
        m_shared->text = std::move(*text);
        return true;
    }
    // Third path, no batch: each write reads, edits and stores the file on its own.
    return Store(old.bytes, old.ok(), *text);
}

std::int32_t SettingsStore::ReadIntSetting(std::string_view section, std::string_view key,
                                           std::int32_t defaultValue) const {
    const auto text = Find(section, key);
    // A key present but unreadable as an integer is left to ReadInteger, which is given the same
    // default.
    return text ? ReadInteger(*text, defaultValue) : defaultValue;
}

bool SettingsStore::WriteIntSetting(std::string_view section, std::string_view key,
                                    std::int32_t value) const {
    return WriteSetting(section, key, FormatInteger(value));
}

double SettingsStore::ReadFloatSetting(std::string_view section, std::string_view key,
                                       double defaultValue) const {
    const auto text = Find(section, key);
    return text ? ReadReal(*text, defaultValue) : defaultValue;
}

bool SettingsStore::WriteFloatSetting(std::string_view section, std::string_view key, double value) const {
    return WriteSetting(section, key, FormatReal(value, m_decimalSeparator));
}

// The store is taken by value, but copies share Shared, so a Batch opened on the caller's store
// also covers writes made here; the name "Main" gives the section "Settings\Main".
TSettings::TSettings(SettingsStore store, std::string name)
    : m_store(std::move(store)), m_section("Settings\\" + std::move(name)) {}

TSettings::TSettings(std::string path, std::string name, char decimalSeparator)
    : TSettings(SettingsStore(std::move(path), decimalSeparator), std::move(name)) {}

std::string TSettings::ReadString(std::string_view key, std::string_view defaultValue) const {
    return m_store.ReadSetting(m_section, key, defaultValue);
}

std::int32_t TSettings::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
    return m_store.ReadIntSetting(m_section, key, defaultValue);
}

double TSettings::ReadFloat(std::string_view key, double defaultValue) const {
    return m_store.ReadFloatSetting(m_section, key, defaultValue);
}

void TSettings::ReadFont(std::string_view key, TFontSpec& font) const {
    // A missing key becomes empty text, which ReadFontValue ignores, so font keeps its values.
    ReadFontValue(m_store.ReadSetting(m_section, key, {}), font);
}

bool TSettings::WriteString(std::string_view key, std::string_view value) const {
    return m_store.WriteSetting(m_section, key, value);
}

bool TSettings::WriteInteger(std::string_view key, std::int32_t value) const {
    return m_store.WriteIntSetting(m_section, key, value);
}

bool TSettings::WriteFloat(std::string_view key, double value) const {
    return m_store.WriteFloatSetting(m_section, key, value);
}

bool TSettings::WriteFont(std::string_view key, const TFontSpec& font) const {
    return m_store.WriteSetting(m_section, key, FontToString(font));
}

void ReadFontSetting(const SettingsStore& store, std::string name, std::string_view key, TFontSpec& font) {
    // Builds a short-lived TSettings so the section is "Settings\" + name, as for
    // TSettings::ReadFont.
    TSettings(store, std::move(name)).ReadFont(key, font);
}

TColor ReadColorSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                        TColor defaultValue) {
    // A missing key reads as empty text; anything StringToColor cannot read falls back to
    // defaultValue.
    return StringToColor(store.ReadSetting(section, key, {})).value_or(defaultValue);
}

bool WriteColorSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                       TColor color) {
    return store.WriteSetting(section, key, ColorToString(color));
}

void ReadFontFromSection(const SettingsStore& store, std::string_view section, std::string_view key,
                         TFontSpec& font) {
    ReadFontValue(store.ReadSetting(section, key, {}), font);
}

bool WriteFontToSection(const SettingsStore& store, std::string_view section, std::string_view key,
                        const TFontSpec& font) {
    return store.WriteSetting(section, key, FontToString(font));
}

} // namespace tickmind
