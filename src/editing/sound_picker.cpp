#include "sound_picker.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "core/file_io.h"
#include "core/settings_keys.h"
#include "core/task_values.h"
#include "editing/name_history.h"
#include "editing/task_editor_rules.h"
#include "platform/sound_player.h"
#include "widgets/app_icons.h"
#include "widgets/app_services.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

using keys::SoundRecentDir;
constexpr int MsgSoundFilter = 2314;

constexpr const char* MelodyItems[MelodyCount] = {
    "MnuItmPCS_OK",     "MnuItmPCS_Error",    "MnuItmPCS_Welcome", "MnuItmPCS_Emergency", "MnuItmPCS_Wrong",
    "MnuItmPCS_Call",   "MnuItmPCS_Official", "MnuItmPCS_Daze",    "MnuItmPCS_Fall",      "MnuItmPCS_Chord",
    "MnuItmPCS_Whisle", "MnuItmPCS_Hanging",  "MnuItmPCS_Climb"};
constexpr const char* MelodyNames[MelodyCount] = {"OK",     "Error",    "Welcome", "Emergency", "Wrong",
                                                  "Call",   "Official", "Daze",    "Fall",      "Chord",
                                                  "Whisle", "Hanging",  "Climb"};

} // namespace

SoundPicker::SoundPicker(AppServices& services, FileChooser chooseFile, QWidget* parent)
    : QGroupBox(QStringLiteral("Sound"), parent), m_s(services), m_chooseFile(std::move(chooseFile)),
      m_value(DefaultSoundValue), m_favouriteSound(Read(services.settings, keys::FavouriteSound)) {
    setObjectName(QStringLiteral("gboxSound"));
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    lblSound = Named(new QLabel(QStringLiteral("<< Default >>")), "lblSound");
    lblSound->setTextFormat(Qt::PlainText);
    lblSound->setMinimumWidth(120);
    btnSndPlay = Named(new QToolButton, "btnSndPlay");
    btnSndPlay->setIcon(
        AppIcon(resources, QStringLiteral("media-playback-start"), QStringLiteral("action-start.svg")));
    btnSound = Named(new QToolButton, "btnSound");
    btnSound->setText(QStringLiteral("S&ound"));
    btnSound->setPopupMode(QToolButton::MenuButtonPopup);
    imgLoop = Named(new QLabel, "imgLoop");
    imgLoop->setPixmap(
        AppIcon(resources, QStringLiteral("media-playlist-repeat"), QStringLiteral("sound-loop.svg"))
            .pixmap(16, 16));
    imgLoop->setVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lblSound, 1);
    layout->addWidget(imgLoop);
    layout->addWidget(btnSndPlay);
    layout->addWidget(btnSound);

    auto add = [](QMenu* menu, const char* name, const char* caption, bool checkable = false) {
        QAction* a = Named(menu->addAction(QString::fromUtf8(caption)), name);
        a->setCheckable(checkable);
        return a;
    };
    SoundMenu = Named(new QMenu(this), "SoundMenu");
    connect(add(SoundMenu, "MnuItmDefault", "<< Default >>"), &QAction::triggered, this,
            [this] { SetSound(DefaultSoundValue); });
    QAction* favourite = add(SoundMenu, "MnuItmFavourite", "<< Favourite >>");
    favourite->setVisible(!m_favouriteSound.empty());
    connect(favourite, &QAction::triggered, this, [this] { SetSound(FavouriteSoundValue); });
    QMenu* melodies = Named(SoundMenu->addMenu(QStringLiteral("<< PC-Speaker >>")), "MnuItmPCSpeaker");
    for (int n = 0; n < MelodyCount; ++n) {
        QAction* item = add(melodies, MelodyItems[n], MelodyNames[n]);
        item->setData(n);
        connect(item, &QAction::triggered, this, [this, n] { SetSound(MelodySoundValue(n)); });
    }
    SoundMenu->addSeparator();
    connect(add(SoundMenu, "MnuItmLoop", "Play again and again", true), &QAction::toggled, imgLoop,
            &QLabel::setVisible);
    SoundMenu->addSeparator();
    QAction* choose = add(SoundMenu, "MnuItmChoose", "Choose...");
    SoundMenu->setDefaultAction(choose);
    connect(choose, &QAction::triggered, this, &SoundPicker::ChooseSoundFile);
    btnSound->setMenu(SoundMenu);

    connect(btnSound, &QToolButton::clicked, this, &SoundPicker::ChooseSoundFile);
    connect(btnSndPlay, &QToolButton::clicked, this, &SoundPicker::PlaySound);
}

QAction* SoundPicker::Item(const char* objectName) const {
    return findChild<QAction*>(QLatin1String(objectName));
}

void SoundPicker::Load(const std::string& sound, bool playAgain) {
    SetSound(sound.empty() ? DefaultSoundValue : sound);
    Item("MnuItmLoop")->setChecked(playAgain);
    imgLoop->setVisible(Item("MnuItmLoop")->isChecked());
}

void SoundPicker::SetSound(const std::string& value) {
    m_value = value;
    lblSound->setText(QString::fromStdString(
        SoundLabel(value, m_s.language, [this](int n) { return m_s.language.GetMelodyName(n); })));
    QAction* loop = Item("MnuItmLoop");
    const bool melody = ParseSound(value).form == SoundValue::Melody;
    loop->setEnabled(!melody);
    if (melody) loop->setChecked(false); // melodies are not repeated
}

bool SoundPicker::PlayAgain() const {
    return Item("MnuItmLoop")->isChecked();
}

void SoundPicker::ChooseSoundFile() {
    const QString path = m_chooseFile(QString(), QString::fromStdString(Read(m_s.settings, SoundRecentDir)),
                                      QString::fromStdString(m_s.language.GetMessageText(MsgSoundFilter)));
    if (path.isEmpty()) return;
    const std::string file = SingleLine(path.toStdString());
    Write(m_s.settings, SoundRecentDir, FolderOfPath(file));
    SetSound(ComposeSound({SoundValue::File, 0, file}));
}

void SoundPicker::PlaySound() {
    SoundPlayer* player = m_s.soundPlayer;
    if (!player || m_value.empty()) return;
    m_played = true;
    const SoundValue sound = ParseSound(m_value);
    std::string path = sound.path;
    switch (sound.form) {
    case SoundValue::None:
        return;
    case SoundValue::Default:
        player->PlaySystemSound();
        return;
    case SoundValue::Melody:
        player->PlayMelody(sound.melody + 1);
        return;
    case SoundValue::Favourite:
        path = SoundFilePath(m_favouriteSound);
        break;
    case SoundValue::File:
        break;
    }
    // A missing or unplayable file gives the system sound.
    if (path.empty() || !FileExists(path) || !player->PlayFile(path, false)) player->PlaySystemSound();
}

void SoundPicker::StopPlaying() {
    if (m_played && m_s.soundPlayer) m_s.soundPlayer->Stop();
}

} // namespace tickmind
