/*
 * Keeps the secrets in memory and copies each change to the system keyring in the background.
 * Reads are answered from m_values; set() updates it at once and then waits its turn to write,
 * while load() fills in whatever was not set meanwhile. The changed signal both informs views and
 * wakes writes that wait for an earlier one of the same item. Coroutines take a stop token before
 * they suspend, and after resuming they check it before touching members, as the store may be gone
 * by then.
 */
#include "Settings/KeychainStore.h"

#include "Core/LaunchFlags.h"
#include "Platform/Defaults/Defaults.h"
#include "Support/Async.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

LOG_CATEGORY(lcKeychain, "keychain")

namespace {

const QString service = "com.velmora.VelmoraBot";

/// Early versions kept secrets in the defaults, under this prefix.
const QString legacyPrefix = "com.velmora.VelmoraBot.vault.";

} // namespace

KeychainStore::KeychainStore(Defaults& defaults, std::unique_ptr<SecretStore> keyring)
    : m_defaults(defaults), m_keyring(std::move(keyring)), m_isLoaded(!m_keyring) {
    // m_isLoaded is already true here, so whenLoaded() does not wait for a signal that would not
    // come.
    if (!m_keyring)
        return;
    // Migration goes first: its values are then in m_values when the keyring answers, and load()
    // takes them as the newer ones.
    migrateLegacyCopies();
    load();
}

KeychainStore& KeychainStore::shared() {
    static auto& instance = makeProcessInstance<KeychainStore>(
        Defaults::shared(), LaunchFlags::current().isHeadless ? nullptr : SecretStore::system(service));
    return instance;
}

std::optional<QString> KeychainStore::get(const QString& item) const {
    const QString value = m_values.value(item);
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

QCoro::Task<Result<>> KeychainStore::set(QString value, QString item) {
    value = value.trimmed();
    Log::conceal(value);
    // Everything up to the first co_await runs inside the caller's call. The old storage state is
    // cleared before the signal, so a slot never sees it paired with the new value.
    m_values.insert(item, value);
    m_inKeyring.remove(item);
    m_writeFailures.remove(item);
    Q_EMIT changed(item);
    if (!m_keyring)
        co_return Result<>();

    // One write of an item at a time, and none for a value that a newer one replaced while it waited: the keyring
    // then ends with the last value, whatever order it would answer overlapping calls in.
    const auto stop = m_lifetime.token();
    // changed also fires for other items and for new values, so the condition is tested again
    // after each wake.
    while (m_writing.contains(item)) {
        if (!co_await Async::signal(this, &KeychainStore::changed, stop))
            co_return fail(Failure::cancelled());
    }
    // If B and then C are set while A is being written, B stops here and C is written.
    if (m_values.value(item) != value)
        co_return fail(Failure::cancelled());

    m_writing.insert(item);
    const auto written = co_await m_keyring->write(item, value);
    if (stop.stop_requested())
        co_return written;
    // This must precede every changed signal below, or the waiting writes would find the item
    // still busy.
    m_writing.remove(item);
    // The old copy goes only once the keyring has the value; after a failed migration it is still
    // there for the next start.
    if (written)
        m_defaults.remove(legacyPrefix + item);
    else
        qCWarning(lcKeychain).noquote() << "Could not store" << item << "in the keyring:" << written.error().message;
    // The outcome concerns a replaced value, so it is not recorded against the newer one.
    if (m_values.value(item) != value) {
        Q_EMIT changed(item); // The newer value's write may begin.
        co_return written;
    }

    if (!written) {
        const QString outcome =
            value.isEmpty() ? " A saved copy may remain there." : " It is kept until Velmora quits.";
        m_writeFailures.insert(item, written.error().message + outcome);
    } else if (!value.isEmpty()) {
        m_inKeyring.insert(item);
    }
    Q_EMIT changed(item);
    co_return written;
}

std::optional<QString> KeychainStore::writeFailure(const QString& item) const {
    return m_writeFailures.contains(item) ? std::optional(m_writeFailures[item]) : std::nullopt;
}

// The wait's outcome is dropped, so a caller that passes a stop token must ask isLoaded()
// afterwards.
QCoro::Task<> KeychainStore::whenLoaded(std::stop_token stop) const {
    if (!m_isLoaded)
        co_await Async::signal(this, &KeychainStore::loaded, stop);
}

QCoro::Task<> KeychainStore::load() {
    const auto stop = m_lifetime.token();
    const auto stored = co_await m_keyring->readAll();
    if (stop.stop_requested())
        co_return;
    if (!stored)
        qCInfo(lcKeychain).noquote() << stored.error().message << "Keys will last until Velmora quits.";

    const auto items = stored.value_or(SecretStore::Items());
    for (const auto& [item, value] : items.asKeyValueRange()) {
        // A deleted item is present with an empty value, so the keyring's old copy does not bring
        // it back.
        if (m_values.contains(item))
            continue; // Set while the keyring was being read, and so newer.
        Log::conceal(value.trimmed());
        m_values.insert(item, value);
        m_inKeyring.insert(item);
        Q_EMIT changed(item);
    }
    // Set before the signal, so that whoever it wakes finds the store loaded. A failed read gets
    // here too, with no items.
    m_isLoaded = true;
    Q_EMIT loaded();
}

void KeychainStore::migrateLegacyCopies() {
    for (const QString& key : m_defaults.keys()) {
        if (!key.startsWith(legacyPrefix) || !m_defaults.value(key).isString())
            continue;
        // A blank copy holds nothing to move. Otherwise the rest of the name after the prefix is
        // the item's name in the keyring.
        if (const QString value = m_defaults.string(key).trimmed(); value.isEmpty())
            m_defaults.remove(key);
        else
            set(value, key.mid(legacyPrefix.size()));
    }
}
