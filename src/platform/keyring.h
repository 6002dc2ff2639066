#pragma once
// Secrets in the desktop's keyring (the Secret Service). Every call answers later, once, on the
// GUI thread; nothing here blocks. The desktop's keyring here; tests also use a fake.
#include <QString>
#include <functional>
#include <memory>

namespace tickmind {

struct KeyringOutcome {
    enum class Kind {
        Ok,        // stored, read (secret holds it) or removed
        NotFound,  // no entry under that key
        Refused,   // the keyring is locked and the user declined, or access was denied
        NoService, // no keyring answers on the session bus, or not in time
        Failed,    // anything else; error says what
    };
    Kind kind = Kind::Failed;
    QString secret; // only for a read that found its entry
    QString error;  // for the user, in English; never holds the secret
};

class Keyring {
  public:
    using Done = std::function<void(const KeyringOutcome&)>;
    virtual ~Keyring() = default;
    // Any characters; the entry under key is replaced.
    virtual void Store(const QString& key, const QString& secret, Done done) = 0;
    virtual void Read(const QString& key, Done done) = 0;
    // Removing a missing entry is Ok.
    virtual void Remove(const QString& key, Done done) = 0;
};

// The program's entries lie under this service name.
inline constexpr char KeyringService[] = "tickmind";

// The desktop's keyring through QtKeychain, never a plain-file fallback; a call that has no
// answer within timeoutMs ends as NoService.
std::unique_ptr<Keyring> CreateDesktopKeyring(int timeoutMs = 15000);

} // namespace tickmind
