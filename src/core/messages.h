#pragma once
// Texts by message number. The language module serves them from the loaded language file;
// MessageTable serves a fixed table (the English texts the core needs, or a test's own).
#include <array>
#include <map>
#include <string>

namespace tickmind {

inline constexpr int MsgBuiltInTypeFirst = 3000; // 3000..3004: the built-in type names
inline constexpr int MsgUnitFirst = 3005;        // 3005..3010: minute(s) .. year(s)
inline constexpr int MsgWeekdayBefore = 1099;    // 1099 + weekday number (Sunday = 1)

using BuiltInNames = std::array<std::string, 5>;

class MessageSource {
  public:
    virtual ~MessageSource() = default;
    virtual std::string GetMessageText(int number) const = 0;
    // The current display names of the five built-in task types.
    virtual BuiltInNames BuiltInTypeNames() const = 0;
};

class MessageTable final : public MessageSource {
  public:
    explicit MessageTable(std::map<int, std::string> texts) : m_texts(std::move(texts)) {}
    std::string GetMessageText(int number) const override;
    BuiltInNames BuiltInTypeNames() const override;

  private:
    std::map<int, std::string> m_texts;
};

// The English texts of the messages the core itself formats (type and unit names, weekdays,
// cycle descriptions), for tools that run without a language file.
const MessageTable& EnglishCoreMessages();

} // namespace tickmind
