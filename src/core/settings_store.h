#pragma once
// The settings file Tickmind.ini, read and written one value at a time with no cache, so a
// value written by one window is what the next read anywhere sees. Colours and fonts are kept
// in their text forms ("clRed", "$00123456", "Tahoma,8,clWindowText,1,0,0,0").
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tickmind {

// 0x00BBGGRR, or a system colour 0xFF0000nn (nn is the index of the colour in the theme).
using TColor = std::int32_t;

constexpr TColor SystemColor(std::uint8_t index) {
    return static_cast<TColor>(0xFF000000u | index);
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

struct ColorName {
    std::string_view name;
    TColor value;
};
// Every named colour, one name per value.
std::span<const ColorName> ColorNames();

// The colour's name, else "$" and eight upper-case hexadecimal digits.
std::string ColorToString(TColor color);
// A name (any case), "$" and 1 to 8 hexadecimal digits, or an integer as ParseInteger reads it.
std::optional<TColor> StringToColor(std::string_view text);

struct TFontSpec {
    std::string name = "Tahoma";
    int size = 8; // points
    TColor color = clWindowText;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const TFontSpec&) const = default;
};

// "name,size,colour,bold,italic,underline,strike-out"; a comma inside the name does not survive.
std::string FontToString(const TFontSpec& font);
// Applies a font text to font; an empty text leaves it as it is. A field whose comma is missing
// reads as empty, so a short text resets the fields it lacks rather than keeping them.
void ReadFontValue(std::string_view value, TFontSpec& font);

class SettingsStore {
  public:
    explicit SettingsStore(std::string path, char decimalSeparator = '.');

    const std::string& Path() const { return m_path; }
    char DecimalSeparator() const { return m_decimalSeparator; }

    // Reads give the default when the file, the section or the key is missing or the file
    // cannot be read. Writes create what is missing and return false when nothing was stored.
    // The store holds no state of its own, so writes are const too.
    std::string ReadSetting(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const;
    bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) const;

    // Decimal, or "0x" and hexadecimal digits; a flag is true when the value is not 0.
    std::int32_t ReadIntSetting(std::string_view section, std::string_view key,
                                std::int32_t defaultValue) const;
    bool WriteIntSetting(std::string_view section, std::string_view key, std::int32_t value) const;

    // Written with the store's decimal separator; either "." or "," reads back.
    double ReadFloatSetting(std::string_view section, std::string_view key, double defaultValue) const;
    bool WriteFloatSetting(std::string_view section, std::string_view key, double value) const;

    // Many values written together (a window's state when it closes, a settings page's OK) reach
    // the file once: while a batch is open on this store or a copy of it, writes change a copy in
    // memory that reads see, and the file is written when the last open batch ends, only when
    // something changed. A file that holds a password in its stored form is made private (0600).
    class Batch {
      public:
        explicit Batch(const SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        const SettingsStore& m_store;
    };

    // How many times this store and its copies have written the file.
    std::size_t FileWrites() const;

  private:
    struct Shared;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Writes text over a file whose content was old; nothing when it is the same and as private
    // as its content asks.
    bool Store(const std::string& old, bool existed, const std::string& text) const;
    void EndBatch() const;

    std::string m_path;
    char m_decimalSeparator;
    std::shared_ptr<Shared> m_shared;
};

// The options of one part of the program, kept in the section "Settings\" + name.
class TSettings {
  public:
    TSettings(SettingsStore store, std::string name);
    TSettings(std::string path, std::string name, char decimalSeparator = '.');

    const std::string& Section() const { return m_section; }

    std::string ReadString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t ReadInteger(std::string_view key, std::int32_t defaultValue) const;
    double ReadFloat(std::string_view key, double defaultValue = 0) const;
    // Leaves font as it is when the key is missing or empty.
    void ReadFont(std::string_view key, TFontSpec& font) const;

    bool WriteString(std::string_view key, std::string_view value) const;
    bool WriteInteger(std::string_view key, std::int32_t value) const;
    bool WriteFloat(std::string_view key, double value) const;
    bool WriteFont(std::string_view key, const TFontSpec& font) const;

  private:
    SettingsStore m_store;
    std::string m_section;
};

void ReadFontSetting(const SettingsStore& store, std::string name, std::string_view key, TFontSpec& font);

// Colours and fonts in any section, such as "Common\Hot".
TColor ReadColorSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                        TColor defaultValue);
bool WriteColorSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                       TColor color);
void ReadFontFromSection(const SettingsStore& store, std::string_view section, std::string_view key,
                         TFontSpec& font);
bool WriteFontToSection(const SettingsStore& store, std::string_view section, std::string_view key,
                        const TFontSpec& font);

} // namespace tickmind
