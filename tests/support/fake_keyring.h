#pragma once
// A keyring in memory that answers like the desktop's: later, on the GUI thread, as the test
// sets it (taking entries, refusing, or absent). Held answers wait for Release().
#include <QMap>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/keyring.h"

namespace tickmind::test {

class FakeKeyring final : public Keyring {
  public:
    using Kind = KeyringOutcome::Kind;
    // What every call answers while it is not Ok: Refused or NoService (nothing changes then).
    Kind mode = Kind::Ok;
    bool hold = false; // answers wait for Release() instead of the next turn of the event loop
    QMap<QString, QString> entries;
    int calls = 0;

    void Store(const QString& key, const QString& secret, Done done) override {
        Answer(std::move(done), [this, key, secret] {
            entries[key] = secret;
            return KeyringOutcome{Kind::Ok, {}, {}};
        });
    }
    void Read(const QString& key, Done done) override {
        Answer(std::move(done), [this, key] {
            const auto it = entries.find(key);
            if (it == entries.end()) return KeyringOutcome{Kind::NotFound, {}, QStringLiteral("not found")};
            return KeyringOutcome{Kind::Ok, *it, {}};
        });
    }
    void Remove(const QString& key, Done done) override {
        Answer(std::move(done), [this, key] {
            entries.remove(key);
            return KeyringOutcome{Kind::Ok, {}, {}};
        });
    }
    // Answers every held call now, in the order they came.
    void Release() {
        auto held = std::move(m_held);
        m_held.clear();
        for (auto& answer : held)
            answer();
    }
    std::size_t Held() const { return m_held.size(); }

  private:
    void Answer(Done done, std::function<KeyringOutcome()> act) {
        ++calls;
        auto answer = [this, done = std::move(done), act = std::move(act)] {
            if (mode != Kind::Ok) {
                done(KeyringOutcome{mode, {}, QStringLiteral("the fake keyring is not there")});
                return;
            }
            done(act());
        };
        if (hold)
            m_held.push_back(std::move(answer));
        else
            QTimer::singleShot(0, std::move(answer));
    }
    std::vector<std::function<void()>> m_held;
};

} // namespace tickmind::test
