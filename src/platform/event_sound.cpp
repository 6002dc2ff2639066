/*
 * Maps each SoundEvent to a sound-theme event ID and plays it through one libcanberra context made
 * in the constructor. When there is no context or playback fails, QApplication::beep sounds
 * instead.
 */
#include "event_sound.h"

#include <QApplication>
#include <canberra.h>

namespace tickmind {

struct DesktopEventSound::Impl {
    ca_context* context = nullptr;
};

DesktopEventSound::DesktopEventSound() : m_impl(new Impl) {
    // A failed create leaves context null, so every Play falls back to the beep.
    if (ca_context_create(&m_impl->context) != CA_SUCCESS) m_impl->context = nullptr;
}

DesktopEventSound::~DesktopEventSound() {
    if (m_impl->context) ca_context_destroy(m_impl->context);
    delete m_impl;
}

void DesktopEventSound::Play(SoundEvent event) {
    const char* id = nullptr;
    switch (event) {
    case SoundEvent::Information:
        id = "dialog-information";
        break;
    case SoundEvent::Warning:
        id = "dialog-warning";
        break;
    case SoundEvent::Error:
        id = "dialog-error";
        break;
    case SoundEvent::Question:
        id = "dialog-question";
        break;
    case SoundEvent::Default:
        id = "bell";
        break;
    }
    // The property list ends with nullptr; id 0 groups no sounds for later cancelling.
    if (m_impl->context && ca_context_play(m_impl->context, 0, CA_PROP_EVENT_ID, id, nullptr) == CA_SUCCESS)
        return;
    QApplication::beep();
}

} // namespace tickmind
