/*
 * Two file choosers, each a group box holding a line edit and a browse button, set the favourite
 * sound and a new task's default sound. LoadSettings keeps the stored values as they were read and
 * shows them through ShownText. StoreSettings hands each kept value, together with the edit's
 * current text, to KeptText and writes the result back. The browse buttons open a file dialog in
 * the folder of the edit's file and copy a chosen path into the edit.
 */
#include "sounds_page.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings_keys.h"
#include "widgets/app_services.h"
#include "widgets/kept_text.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Pairs of description and pattern, separated by bars; FileDialogFilter turns them into the
// dialog's filter.
constexpr char SoundFilter[] = "Sound files (*.wav)|*.wav|All files (*.*)|*.*";

} // namespace

TSoundsF::TSoundsF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FSounds"));
    auto* layout = new QVBoxLayout(this);
    auto addSelector = [&](const char* groupName, const char* caption, const char* editName) {
        auto* group = Named(new QGroupBox(QString::fromUtf8(caption), this), groupName);
        auto* row = new QHBoxLayout(group);
        auto* edit = Named(new QLineEdit(group), editName);
        auto* browse = new QToolButton(group);
        // The button's name derives from the edit's, for example LMDFileOpenEdit1Browse.
        browse->setObjectName(QLatin1String(editName) + QLatin1String("Browse"));
        browse->setText(QStringLiteral("..."));
        browse->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
        row->addWidget(edit, 1);
        row->addWidget(browse);
        layout->addWidget(group);
        // Each button captures its own edit, so one ChooseFile serves both selectors.
        connect(browse, &QToolButton::clicked, this, [this, edit] { ChooseFile(edit); });
        return edit;
    };
    m_favourite = addSelector("LMDGroupBox1", "Favourite sound", "LMDFileOpenEdit1");
    m_newTaskSound = addSelector("GroupBox1", "Default sound of a new task", "LMDFileOpenEdit2");
    layout->addStretch(1);
}

void TSoundsF::LoadSettings() {
    m_loadedFavourite = Read(m_services.settings, keys::FavouriteSound);
    m_loadedNewTaskSound = Read(m_services.settings, keys::NewTaskDefSound);
    m_favourite->setText(ShownText(m_loadedFavourite));
    m_newTaskSound->setText(ShownText(m_loadedNewTaskSound));
}

bool TSoundsF::StoreSettings() {
    Write(m_services.settings, keys::FavouriteSound, KeptText(m_loadedFavourite, m_favourite->text()));
    Write(m_services.settings, keys::NewTaskDefSound, KeptText(m_loadedNewTaskSound, m_newTaskSound->text()));
    // Never refuses, so this page never keeps the window open.
    return true;
}

void TSoundsF::ChooseFile(QLineEdit* edit) {
    const QString current = edit->text();
    // An empty edit gives an empty folder, which leaves the dialog's start folder to Qt.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), folder, FileDialogFilter(QLatin1String(SoundFilter)));
    // A cancelled dialog returns an empty name, which leaves the edit as it was.
    if (!chosen.isEmpty()) edit->setText(chosen);
}

} // namespace tickmind
