#pragma once

#include "Platform/Secrets/SecretStore.h"
#include "Support/StopScope.h"

#include <QObject>
#include <QSet>

#include <optional>

class Defaults;

namespace KeychainItem {

inline const QString fishKey = "fish-audio-api-key";
inline const QString routerKey = "quillo-router-api-key";
inline const QString geminiKey = "gemini-auth-api-key";
inline const QString anthropicKey = "anthropic-auth-api-key";
inline const QString accountSession = "supabase-auth-session-v1";
inline const QString reviewSubmitted = "velmora-beta-review-submitted-v1";

} // namespace KeychainItem

/// The program's secrets. The keyring is read once, in the background, so that `get` never waits for it. What the
/// keyring will not take lasts until quit; it is never written anywhere else.
class KeychainStore : public QObject {
    Q_OBJECT

public:
    /// Without a keyring the store lives in memory and leaves legacy copies alone, as the developer modes need.
    explicit KeychainStore(Defaults& defaults, std::unique_ptr<SecretStore> keyring = nullptr);
    static KeychainStore& shared();

    std::optional<QString> get(const QString& item) const;

    /// Trims the value; an empty one deletes the item. `get` sees it at once. The result is the keyring's, or
    /// cancelled when a newer value of the item took this one's place before it was written.
    QCoro::Task<Result<>> set(QString value, QString item);

    /// False when there is no keyring, and every secret lasts only until quit.
    bool hasKeyring() const { return m_keyring != nullptr; }

    /// Whether the item's present value is known to be in the keyring.
    bool isInKeyring(const QString& item) const { return m_inKeyring.contains(item); }

    /// Why the item's last change did not reach the keyring, worded for the user.
    std::optional<QString> writeFailure(const QString& item) const;

    /// False until the keyring has answered or failed; until then `get` may miss a stored item.
    bool isLoaded() const { return m_isLoaded; }
    QCoro::Task<> whenLoaded(std::stop_token stop = {}) const;

Q_SIGNALS:
    void loaded();
    /// The item's value, or what is known of its storage, changed.
    void changed(const QString& item);

private:
    QCoro::Task<> load();
    void migrateLegacyCopies();

    Defaults& m_defaults;
    std::unique_ptr<SecretStore> m_keyring;
    SecretStore::Items m_values; ///< An empty value is an item that was deleted in this run.
    QSet<QString> m_inKeyring;
    QSet<QString> m_writing; ///< Items with a write under way.
    QMap<QString, QString> m_writeFailures;
    bool m_isLoaded = false;
    StopScope m_lifetime;
};
