/*
 * Builds the dialog that asks for a template name and keeps OK disabled while TemplateNameFree
 * rejects the typed text. OK trims the name and checks it again, then hands it to the caller's
 * Store. Only a successful write closes the dialog. A failed one shows the error text and leaves
 * the dialog open so another name can be tried.
 */
#include "exchange/template_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/templates_file.h"
#include "exchange/exchange_texts.h"
#include "widgets/message_dialog.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Each entry ties a numbered line of the language section to a widget found by the object name
// given through Named. ApplyLanguage therefore runs at the end of the constructor, after every
// named widget exists.
constexpr LangBinding TemplateLanguage[] = {
    {0, "TickmindTemplateForm", LangProp::Title},
    {1, "Label1", LangProp::Caption},
    {2, "Edit1", LangProp::Hint},
    {3, "btnOK", LangProp::Caption},
    {4, "btnOK", LangProp::Hint},
    {5, "btnCancel", LangProp::Caption},
    {6, "btnCancel", LangProp::Hint},
};

} // namespace

TTickmindTemplateForm::TTickmindTemplateForm(QWidget* owner, AppServices services,
                                             std::vector<std::string> names, Store store,
                                             const LanguageWarning& warn)
    : AnimatedDialog(owner, services), m_s(std::move(services)), m_names(std::move(names)),
      m_store(std::move(store)) {
    setObjectName(QStringLiteral("TickmindTemplateForm"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* label = Named(new QLabel(QStringLiteral("Template name:")), "Label1");
    Edit1 = Named(new QLineEdit, "Edit1");
    Edit1->setMinimumWidth(260);
    label->setBuddy(Edit1);
    btnOK = Named(new QPushButton(QStringLiteral("&OK")), "btnOK");
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    btnCancel = Named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    // A fixed size constraint makes the dialog take its layout's size hint and stay that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Edit1, &QLineEdit::textChanged, this, &TTickmindTemplateForm::Edit1Change);
    connect(btnOK, &QPushButton::clicked, this, &TTickmindTemplateForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyLanguage(this, Wnd14, TemplateLanguage, m_s.language, warn);
}

void TTickmindTemplateForm::Edit1Change() {
    btnOK->setEnabled(TemplateNameFree(Edit1->text().toStdString(), m_names));
}

void TTickmindTemplateForm::btnOKClick() {
    const std::string name = TrimTemplateName(Edit1->text().toStdString());
    // The check is repeated on the trimmed name, so the name stored is exactly the one that was
    // tested against m_names.
    if (!TemplateNameFree(name, m_names)) return;
    const WriteResult written = m_store(name);
    if (!written.ok) {
        MessageDialog(this, MessageCaption(),
                      QString::fromStdString(m_s.language.GetMessageText(MsgTemplateNotStored)) +
                          QStringLiteral("\n") + QString::fromStdString(written.error),
                      MsgKind::Error, MsgButton::OK, MrOk, m_s.language, m_s.sound);
        return;
    }
    accept();
}

} // namespace tickmind
