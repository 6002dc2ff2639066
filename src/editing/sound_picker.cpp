/*
 * Builds the task editor's sound group and keeps the chosen value in m_value. SetSound is the
 * single place that changes m_value; it relabels the group and enables or disables the loop item.
 * The menu's items, the "Choose..." file dialog and Load all go through SetSound. The loop item,
 * found by its object name, holds the play-again flag, and the loop picture follows it. PlaySound
 * resolves the value against the favourite sound and sends it to the shared player, and
 * StopPlaying stops that player only if this picker has played something.
 */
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
// Message number whose text is passed as the file dialog's filter.
constexpr int MsgSoundFilter = 2314;

// MelodyItems and MelodyNames run in parallel. Position n is the melody number given to
// MelodySoundValue, and the item stores n as its data.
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
    m_soundLabel = Named(new QLabel(QStringLiteral("<< Default >>")), "lblSound");
    // Plain text makes file names that contain markup characters show literally.
    m_soundLabel->setTextFormat(Qt::PlainText);
    m_soundLabel->setMinimumWidth(120);
    m_playButton = Named(new QToolButton, "btnSndPlay");
    m_playButton->setIcon(
        AppIcon(resources, QStringLiteral("media-playback-start"), QStringLiteral("action-start.svg")));
    m_soundButton = Named(new QToolButton, "btnSound");
    m_soundButton->setText(QStringLiteral("S&ound"));
    // Clicking the main part of the button runs ChooseSoundFile, and the arrow opens the menu.
    m_soundButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_loopPicture = Named(new QLabel, "imgLoop");
    m_loopPicture->setPixmap(
        AppIcon(resources, QStringLiteral("media-playlist-repeat"), QStringLiteral("sound-loop.svg"))
            .pixmap(16, 16));
    m_loopPicture->setVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_soundLabel, 1);
    layout->addWidget(m_loopPicture);
    layout->addWidget(m_playButton);
    layout->addWidget(m_soundButton);

    auto add = [](QMenu* menu, const char* name, const char* caption, bool checkable = false) {
        QAction* a = Named(menu->addAction(QString::fromUtf8(caption)), name);
        a->setCheckable(checkable);
        return a;
    };
    m_soundMenu = Named(new QMenu(this), "SoundMenu");
    connect(add(m_soundMenu, "MnuItmDefault", "<< Default >>"), &QAction::triggered, this,
            [this] { SetSound(DefaultSoundValue); });
    QAction* favourite = add(m_soundMenu, "MnuItmFavourite", "<< Favourite >>");
    // The favourite item is hidden when no favourite sound is set.
    favourite->setVisible(!m_favouriteSound.empty());
    connect(favourite, &QAction::triggered, this, [this] { SetSound(FavouriteSoundValue); });
    QMenu* melodies = Named(m_soundMenu->addMenu(QStringLiteral("<< PC-Speaker >>")), "MnuItmPCSpeaker");
    for (int n = 0; n < MelodyCount; ++n) {
        QAction* item = add(melodies, MelodyItems[n], MelodyNames[n]);
        item->setData(n);
        connect(item, &QAction::triggered, this, [this, n] { SetSound(MelodySoundValue(n)); });
    }
    m_soundMenu->addSeparator();
    // Checking the item shows the loop picture, and unchecking it hides the picture.
    connect(add(m_soundMenu, "MnuItmLoop", "Play again and again", true), &QAction::toggled, m_loopPicture,
            &QLabel::setVisible);
    m_soundMenu->addSeparator();
    QAction* choose = add(m_soundMenu, "MnuItmChoose", "Choose...");
    // Makes "Choose..." the menu's default action.
    m_soundMenu->setDefaultAction(choose);
    connect(choose, &QAction::triggered, this, &SoundPicker::ChooseSoundFile);
    m_soundButton->setMenu(m_soundMenu);

    connect(m_soundButton, &QToolButton::clicked, this, &SoundPicker::ChooseSoundFile);
    connect(m_playButton, &QToolButton::clicked, this, &SoundPicker::PlaySound);
}

// Searches all children recursively, the melody submenu included. It returns null when no action
// has that name, and callers use the result without checking.
QAction* SoundPicker::Item(const char* objectName) const {
    return findChild<QAction*>(QLatin1String(objectName));
}

// SetSound runs first because it unchecks the loop item for melodies; the play-again flag is
// applied after it. The picture is set directly as well, so it matches even when the check state
// did not change.
void SoundPicker::Load(const std::string& sound, bool playAgain) {
    SetSound(sound.empty() ? DefaultSoundValue : sound);
    Item("MnuItmLoop")->setChecked(playAgain);
    m_loopPicture->setVisible(Item("MnuItmLoop")->isChecked());
}

// The label comes from SoundLabel, using the language's melody names. A melody disables the loop
// item and unchecks it.
void SoundPicker::SetSound(const std::string& value) {
    m_value = value;
    m_soundLabel->setText(QString::fromStdString(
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
    // The dialog opens in the folder used last. An empty path means the user cancelled, and the
    // current sound stays.
    const QString path = m_chooseFile(QString(), QString::fromStdString(Read(m_s.settings, SoundRecentDir)),
                                      QString::fromStdString(m_s.language.GetMessageText(MsgSoundFilter)));
    if (path.isEmpty()) return;
    // The path is kept on one line, and its folder is saved as the starting folder for the next
    // time.
    const std::string file = SingleLine(path.toStdString());
    Write(m_s.settings, SoundRecentDir, FolderOfPath(file));
    SetSound(ComposeSound({SoundValue::File, 0, file}));
}

void SoundPicker::PlaySound() {
    SoundPlayer* player = m_s.soundPlayer;
    // Does nothing when there is no player or no sound value. m_played records that this picker
    // started playback, so that StopPlaying stops only what it started.
    if (!player || m_value.empty()) return;
    m_played = true;
    // ChooseSound turns the value into the sound to play, using the favourite sound and
    // FileExists.
    PlayChosenSound(*player, ChooseSound(m_value, m_favouriteSound, false, FileExists));
}

void SoundPicker::StopPlaying() {
    if (m_played && m_s.soundPlayer) m_s.soundPlayer->Stop();
}

} // namespace tickmind
