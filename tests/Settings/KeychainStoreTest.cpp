#include "Settings/KeychainStore.h"

#include "Platform/Defaults/Defaults.h"
#include "Support/Stream.h"
#include "TestSupport/Testing.h"

namespace {

const QString legacyKey = "com.velmora.VelmoraBot.vault." + KeychainItem::fishKey;

/// A keyring that answers the calls it holds when told, the newest first, as no call order is sure to survive.
struct NewestFirstKeyring : SecretStore {
    Items items;
    QList<StreamWriter<std::monostate>> held;

    QCoro::Task<Result<Items>> readAll() override { co_return items; }

    QCoro::Task<Result<>> write(QString item, QString value) override {
        auto [answer, answered] = Stream<std::monostate>::open();
        held.append(answer);
        co_await answered.next();
        items.insert(item, value);
        co_return {};
    }

    /// False once none is held.
    bool answerNewest() {
        if (held.isEmpty())
            return false;
        held.takeLast().push({});
        QCoreApplication::processEvents();
        return true;
    }
};

} // namespace

TEST(KeychainStore, TheKeyringEndsWithTheLastValueTypedAndIsOnlyThenSaidToHoldIt) {
    Defaults defaults;
    auto* keyring = new NewestFirstKeyring;
    KeychainStore keychain(defaults, std::unique_ptr<SecretStore>(keyring));
    const QString& item = KeychainItem::geminiKey;
    const auto claimIsTrue = [&] {
        return !keychain.isInKeyring(item) || keyring->items.value(item) == keychain.get(item);
    };

    std::vector<QCoro::Task<Result<>>> typed;
    for (const QString& value : {"A", "AI", "AIz"})
        typed.push_back(keychain.set(value, item));
    keyring->answerNewest();
    EXPECT_TRUE(claimIsTrue());
    typed.push_back(keychain.set("AIza", item)); // Typed while the keyring answers.
    while (keyring->answerNewest())
        EXPECT_TRUE(claimIsTrue()) << keyring->items.value(item).toStdString();

    EXPECT_EQ(keyring->items.value(item), "AIza");
    EXPECT_TRUE(keychain.isInKeyring(item));
    // The first was written; the two that waited behind it were replaced before their turn.
    EXPECT_TRUE(await(std::move(typed.front())));
    EXPECT_TRUE(await(std::move(typed.back())));
    for (auto& replaced : {&typed[1], &typed[2]}) {
        const auto written = await(std::move(*replaced));
        EXPECT_TRUE(!written && written.error().isCancelled()) << "Nothing claims a value it did not write.";
    }
}

TEST(KeychainStore, WithoutAKeyringSecretsLastUntilQuitAndTheUserIsTold) {
    Defaults defaults;
    defaults.set(legacyKey, " old-fish-key ");
    KeychainStore keychain(defaults, SecretStore::system("test"));
    await(keychain.whenLoaded());
    EXPECT_EQ(keychain.get(KeychainItem::fishKey), "old-fish-key");

    const auto written = await(keychain.set(" new-fish-key\n", KeychainItem::fishKey));
    EXPECT_EQ(written.error().kind, Failure::Kind::unavailable);
    EXPECT_EQ(keychain.get(KeychainItem::fishKey), "new-fish-key");
    EXPECT_FALSE(keychain.isInKeyring(KeychainItem::fishKey));
    EXPECT_THAT(keychain.writeFailure(KeychainItem::fishKey).value(), HasText("until Velmora quits"));
    EXPECT_EQ(defaults.keys(), QStringList{legacyKey}) << "The only lasting copy must stay.";
}

TEST(KeychainStore, InMemoryItNeitherReadsNorRemovesLegacyCopies) {
    Defaults defaults;
    defaults.set(legacyKey, "old-fish-key");
    KeychainStore keychain(defaults);
    EXPECT_FALSE(keychain.get(KeychainItem::fishKey));
    EXPECT_TRUE(await(keychain.set("new", KeychainItem::fishKey)));
    EXPECT_TRUE(await(keychain.set("  ", KeychainItem::fishKey)));
    EXPECT_FALSE(keychain.get(KeychainItem::fishKey));
    EXPECT_TRUE(defaults.contains(legacyKey));
}
