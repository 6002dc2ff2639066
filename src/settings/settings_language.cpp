/*
 * Maps numbered lines of the settings window's language section onto controls by object name and
 * property. There is one table for the window itself and one per page, and each entry gives the
 * line, the control's name and whether the line sets its title, caption or hint. The tables are
 * kept apart because the same names (Label1, GroupBox1 and others) appear on several pages, so
 * each table is applied only inside its own page. Line numbers rise from 0 through the window and
 * then page by page, and the lines after the Others table are read as the texts in
 * settings_texts.h.
 */
#include "settings_language.h"

#include "settings/settings_values.h"

namespace tickmind {
namespace {

constexpr LangBinding Window[] = {
    {0, "TTickmindSettingsForm", LangProp::Title},
    {1, "btnOK", LangProp::Caption},
    {2, "btnCancel", LangProp::Caption},
    {3, "btnApply", LangProp::Caption},
};

constexpr LangBinding Startup[] = {
    {13, "LMDCheckBox2", LangProp::Caption}, {14, "LMDCheckBox3", LangProp::Caption},
    {15, "LMDCheckBox4", LangProp::Caption}, {16, "chkboxBackupTaskFile", LangProp::Caption},
    {19, "btnDeleteAll", LangProp::Caption}, {20, "btnDeleteAll", LangProp::Hint},
};
constexpr LangBinding Confirmation[] = {
    {22, "LMDCheckBox2", LangProp::Caption},
    {23, "LMDCheckBox1", LangProp::Caption},
    {24, "cboxConfirmDeleteType", LangProp::Caption},
    {25, "cboxConfirmDeleteTemplate", LangProp::Caption},
};
constexpr LangBinding Sms[] = {
    {26, "LMDLabel1", LangProp::Caption},   {27, "LMDLabel2", LangProp::Caption},
    {28, "cboxUseSMTP", LangProp::Caption}, {29, "LMDLabel3", LangProp::Caption},
    {30, "LMDLabel4", LangProp::Caption},   {31, "LMDLabel5", LangProp::Caption},
    {32, "Label1", LangProp::Caption},      {33, "Label2", LangProp::Caption},
    {34, "lblDescr", LangProp::Caption},
};
constexpr LangBinding Tray[] = {
    {35, "LMDCheckBox1", LangProp::Caption}, {36, "LMDCheckBox5", LangProp::Caption},
    {37, "LMDCheckBox2", LangProp::Caption}, {38, "GroupBox1", LangProp::Caption},
    {39, "LMDCheckBox3", LangProp::Caption}, {40, "LMDCheckBox4", LangProp::Caption},
    {41, "Label1", LangProp::Caption},       {42, "Label2", LangProp::Caption},
};
constexpr LangBinding Sounds[] = {
    {43, "LMDGroupBox1", LangProp::Caption},
    {44, "GroupBox1", LangProp::Caption},
};
constexpr LangBinding Network[] = {
    {45, "cboxUseProxy", LangProp::Caption}, {46, "Label1", LangProp::Caption},
    {47, "Label2", LangProp::Caption},       {48, "Label3", LangProp::Caption},
    {49, "Label4", LangProp::Caption},
};
constexpr LangBinding Report[] = {
    {50, "grboxDefRepFrom", LangProp::Caption},   {51, "Label1", LangProp::Caption},
    {52, "grboxDefRepPeriod", LangProp::Caption}, {53, "grboxColorSchema", LangProp::Caption},
    {54, "rbColorSchema0", LangProp::Caption},    {55, "rbColorSchema1", LangProp::Caption},
    {56, "rbColorSchema2", LangProp::Caption},    {57, "rbColorSchema3", LangProp::Caption},
    {58, "grboxCharsetTag", LangProp::Caption},   {59, "cboxCharset", LangProp::Hint},
};
constexpr LangBinding Remind[] = {
    {60, "btnNameFont", LangProp::Caption}, {60, "btnTextFont", LangProp::Caption},
    {61, "btnNameFont", LangProp::Hint},    {61, "btnTextFont", LangProp::Hint},
    {62, "GroupBox1", LangProp::Caption},   {63, "cboxFlashing", LangProp::Caption},
    {64, "cboxFlashing", LangProp::Hint},   {65, "lblFading", LangProp::Caption},
    {66, "GroupBox2", LangProp::Caption},   {67, "rbtnLeft", LangProp::Caption},
    {68, "rbtnLeft", LangProp::Hint},       {69, "rbtnCenter", LangProp::Caption},
    {70, "rbtnCenter", LangProp::Hint},     {71, "rbtnRight", LangProp::Caption},
    {72, "rbtnRight", LangProp::Hint},
};
constexpr LangBinding Others[] = {
    {74, "LMDCheckBox2", LangProp::Caption}, {75, "LMDCheckBox4", LangProp::Caption},
    {76, "CheckBox1", LangProp::Caption},    {77, "GroupBox2", LangProp::Caption},
    {78, "cboxEndless", LangProp::Caption},  {79, "GroupBox3", LangProp::Caption},
    {80, "Label1", LangProp::Caption},       {81, "GroupBox1", LangProp::Caption},
    {82, "Label4", LangProp::Caption},       {83, "Label3", LangProp::Caption},
};

// Ordered as SettingsPageIndex, so Pages[PageReport] is the Report table; a page moved in that
// enum must move here too.
constexpr std::span<const LangBinding> Pages[SettingsPageCount] = {
    Startup, Confirmation, Sms, Tray, Sounds, Network, Report, Remind, Others,
};

} // namespace

std::span<const LangBinding> SettingsFormLanguage() {
    return Window;
}

std::span<const LangBinding> SettingsPageLanguage(int page) {
    // An index outside 0..8, such as -1 or 9, yields an empty span, so there is nothing to apply.
    return page >= 0 && page < SettingsPageCount ? Pages[page] : std::span<const LangBinding>();
}

} // namespace tickmind
