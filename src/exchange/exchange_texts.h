/*
 * These are the numbers of the language file's messages used by the exchange code, with each name
 * telling what its message is for. The numbers are passed to Language::GetMessageText, whose text
 * may carry %s or %d for the caller to replace.
 */
#pragma once
// Numbers of the language file's messages for clipboard, exchange files, templates and the
// approval of commands from outside.
namespace tickmind {

inline constexpr int MsgCopyOf = 2007;
inline constexpr int MsgExportFailed = 2008;
inline constexpr int MsgNotTaskFile = 2009;
inline constexpr int MsgImportCloseReminders = 2010;
inline constexpr int MsgImportUnreadable = 2011;
inline constexpr int MsgTasksImported = 2012;
inline constexpr int MsgNothingImported = 2013;
inline constexpr int MsgNothingNewImported = 2014;
inline constexpr int MsgReplaceExtended = 2021;
inline constexpr int MsgDeleteTemplate = 2022;
inline constexpr int MsgCommandQuestionTitle = 2023;
inline constexpr int MsgCommandQuestion = 2024;
inline constexpr int MsgCommandRun = 2025;
inline constexpr int MsgCommandDontRun = 2026;
inline constexpr int MsgCommandImport = 2027;
inline constexpr int MsgCommandShutdown = 2028;
inline constexpr int MsgOwnImportSkipped = 2029;
inline constexpr int MsgTemplateNotStored = 2030;
inline constexpr int MsgPasteNotNumber = 2031;
// These two lie in a separate 3000 range rather than continuing the 2000 series.
inline constexpr int MsgNoTemplates = 3024;
inline constexpr int MsgDeleteTemplatesMenu = 3025;

} // namespace tickmind
