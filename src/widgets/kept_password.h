#pragma once
// A password field over its stored form in Tickmind.ini. While the field still shows what the
// stored form decoded to, the stored form is kept byte for byte, whatever it holds: one written
// by another program with characters this one cannot encode, or a damaged one.
#include <QString>
#include <optional>
#include <string>

namespace tickmind {

class KeptPassword {
  public:
    // Takes the stored form; the text the field shows for it.
    QString Load(std::string stored);
    bool Untouched(const QString& shown) const { return shown == m_shown; }
    // The stored form for what the field shows now: the loaded one while untouched, else the
    // typed text encoded; nothing when a typed character lies outside [firstCode, lastCode].
    std::optional<std::string> StoredForm(const QString& shown, int firstCode, int lastCode) const;
    // The form just written becomes the loaded one.
    void Stored(const QString& shown, std::string stored);
    // What the field showed at load, to put back after a refused password.
    const QString& Shown() const { return m_shown; }

  private:
    std::string m_stored;
    QString m_shown;
};

} // namespace tickmind
