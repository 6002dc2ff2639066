/*
 * Keeps a password's stored form together with the text it decoded to, so saving hands back the
 * loaded bytes until the shown text differs; Stored records each successful write.
 */
#include "kept_password.h"

#include "core/password_form.h"

namespace tickmind {

QString KeptPassword::Load(std::string stored) {
    m_stored = std::move(stored);
    m_shown = QString::fromStdString(DecodePassword(m_stored));
    return m_shown;
}

std::optional<std::string> KeptPassword::StoredForm(const QString& shown, int firstCode, int lastCode) const {
    // Comparing with m_shown instead of re-encoding means an untouched field returns exactly the
    // bytes Load received.
    if (Untouched(shown)) return m_stored;
    return EncodePassword(shown.toStdString(), firstCode, lastCode);
}

void KeptPassword::Stored(const QString& shown, std::string stored) {
    m_stored = std::move(stored);
    m_shown = shown;
}

} // namespace tickmind
