// The desktop's keyring against a real Secret Service on a private session bus, checked with
// secret-tool; and, in a program of its own, against a bus where no keyring answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>

#include "core/keyring_key.h"
#include "platform/keyring.h"
#include "support/session_bus.h"

namespace tickmind {
namespace {

using Kind = KeyringOutcome::Kind;

#ifdef TICKMIND_KEYRING_ABSENT
// Chosen at build time. The same source builds both programs: one run against a keyring and one
// run where none answers.
constexpr bool WithKeyring = false;
#else
constexpr bool WithKeyring = true;
#endif

// Runs the event loop until the call answers (a stuck call fails the test after a minute).
KeyringOutcome Await(const std::function<void(Keyring::Done)>& call) {
    std::optional<KeyringOutcome> out;
    // The callback may arrive on a later turn of the event loop. The loop runs in 50 ms slices
    // until it does, or until 60 s have passed.
    call([&out](const KeyringOutcome& o) { out = o; });
    QElapsedTimer waited;
    waited.start();
    while (!out && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!out) ADD_FAILURE() << "the keyring never answered";
    // On timeout a default-constructed outcome is returned, so the test goes on and fails instead
    // of hanging.
    return out.value_or(KeyringOutcome{});
}

class KeyringTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Missing names what the environment lacks for the chosen mode. Only when nothing is
        // missing is a private session bus started, once for the whole suite; otherwise every test
        // skips in SetUp.
        s_missing = test::SessionBus::Missing(WithKeyring);
        if (s_missing.empty()) s_bus = new test::SessionBus(WithKeyring);
    }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }
    void SetUp() override {
        if (!s_missing.empty()) GTEST_SKIP() << "no keyring to test against: " << s_missing;
    }
    KeyringOutcome Store(const QString& key, const QString& secret) {
        return Await([&](Keyring::Done d) { m_keyring->Store(key, secret, std::move(d)); });
    }
    KeyringOutcome Read(const QString& key) {
        return Await([&](Keyring::Done d) { m_keyring->Read(key, std::move(d)); });
    }
    KeyringOutcome Remove(const QString& key) {
        return Await([&](Keyring::Done d) { m_keyring->Remove(key, std::move(d)); });
    }

    static inline test::SessionBus* s_bus = nullptr;
    static inline std::string s_missing;
    // A new client for each test, built after the suite's bus is up because fixture members are
    // constructed per test.
    std::unique_ptr<Keyring> m_keyring = CreateDesktopKeyring(20000);
};

// Both keys share purpose, server and user, and differ only in the data folder.
const QString FirstFolder =
    QString::fromStdString(KeyringKey(KeyringPurpose::Smtp, "mail.example.org", "jan", "/home/jan/tasks"));
const QString SecondFolder =
    QString::fromStdString(KeyringKey(KeyringPurpose::Smtp, "mail.example.org", "jan", "/home/jan/work"));

#ifndef TICKMIND_KEYRING_ABSENT

TEST_F(KeyringTest, StoresReadsReplacesAndRemovesAnyCharacters) {
    // Beyond the INI form's printable ASCII: Polish letters, a tab, a colon, an emoji.
    const QString secret = QStringLiteral("zażółć\tgęślą:jaźń 🔑");
    ASSERT_EQ(Store(FirstFolder, secret).kind, Kind::Ok);
    // Checked through the bus helper's own lookup as well as through Read, so the entry really
    // sits in the Secret Service under KeyringService.
    EXPECT_EQ(s_bus->Lookup(KeyringService, FirstFolder.toStdString()), secret.toStdString());
    const KeyringOutcome read = Read(FirstFolder);
    ASSERT_EQ(read.kind, Kind::Ok) << read.error.toStdString();
    EXPECT_EQ(read.secret, secret);

    // A second Store under the same key replaces the secret.
    ASSERT_EQ(Store(FirstFolder, QStringLiteral("second")).kind, Kind::Ok);
    EXPECT_EQ(Read(FirstFolder).secret, QStringLiteral("second"));

    ASSERT_EQ(Remove(FirstFolder).kind, Kind::Ok);
    // Once removed, Read reports NotFound, and the bus lookup finds nothing either.
    EXPECT_EQ(Read(FirstFolder).kind, Kind::NotFound);
    EXPECT_FALSE(s_bus->Lookup(KeyringService, FirstFolder.toStdString()));
    // Removing what is gone already is no failure.
    EXPECT_EQ(Remove(FirstFolder).kind, Kind::Ok);
}

TEST_F(KeyringTest, TwoDataFoldersKeepTheirOwnEntries) {
    ASSERT_NE(FirstFolder, SecondFolder);
    ASSERT_EQ(Store(FirstFolder, QStringLiteral("one")).kind, Kind::Ok);
    ASSERT_EQ(Store(SecondFolder, QStringLiteral("two")).kind, Kind::Ok);
    EXPECT_EQ(Read(FirstFolder).secret, QStringLiteral("one"));
    EXPECT_EQ(Read(SecondFolder).secret, QStringLiteral("two"));
    EXPECT_EQ(s_bus->Lookup(KeyringService, SecondFolder.toStdString()), "two");
}

#else

// Without a Secret Service, even a Remove or Read of an absent entry must report NoService rather
// than Ok or NotFound.
TEST_F(KeyringTest, WithoutASecretServiceEveryCallSaysSoInsteadOfNotFound) {
    for (const KeyringOutcome& out :
         {Store(FirstFolder, QStringLiteral("pw")), Read(FirstFolder), Remove(FirstFolder)}) {
        EXPECT_EQ(out.kind, Kind::NoService) << out.error.toStdString();
        // The error text must never echo the secret that was given to Store.
        EXPECT_FALSE(out.error.contains(QStringLiteral("pw")));
    }
}

#endif

} // namespace
} // namespace tickmind
