/*
 * Reads, stores and deletes one service's secrets through libsecret's blocking calls, which run on
 * a single background thread shared by every store. The attribute "service" selects the items, and
 * "account" becomes the key of the map. The queued work holds copies of its strings and a share of
 * the cancellable, never the store itself, so it may outlive the store.
 */
#include "Platform/Secrets/SecretStore.h"
#include "Support/Async.h"

#include <QStringDecoder>

#include <libsecret/secret.h>

namespace {

// Made once and kept for the life of the process. The flag makes searches go by the attributes
// alone, so items saved under another schema name match too.
const SecretSchema* schema() {
    static const SecretSchema* instance =
        secret_schema_new("org.freedesktop.Secret.Generic", SECRET_SCHEMA_DONT_MATCH_NAME, "service",
                          SECRET_SCHEMA_ATTRIBUTE_STRING, "account", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return instance;
}

Failure keyringFailure(const GError* error) {
    // An error that is neither libsecret's own nor a reply over D-Bus arose on this side, as when
    // no bus can be reached. An unknown service is a reply from the bus, so it is tested by name.
    // A null error counts as a refusal.
    const bool isMissing = error && error->domain != SECRET_ERROR && !g_dbus_error_is_remote_error(error);
    if (isMissing || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN))
        return Failure::unavailable("No keyring is running on this desktop.");
    return Failure::failed("The keyring is locked or refused the request.");
}

Result<SecretStore::Items> readItems(const QByteArray& service, GCancellable* cancellable) {
    g_autoptr(GError) error = nullptr;
    // Without the first flag the search would stop at one match; the second may prompt the user.
    const auto flags = SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    g_autolist(GObject) found =
        secret_password_search_sync(schema(), flags, cancellable, &error, "service", service.constData(), nullptr);
    if (error)
        return fail(keyringFailure(error));

    SecretStore::Items items;
    for (const GList* entry = found; entry; entry = entry->next) {
        auto* item = SECRET_RETRIEVABLE(entry->data);
        g_autoptr(SecretValue) secret = secret_retrievable_retrieve_secret_sync(item, cancellable, nullptr);
        // One secret that cannot be had fails the whole read, so the caller never takes a partial
        // map for a complete one.
        if (!secret)
            return fail(keyringFailure(nullptr));
        gsize size = 0;
        const char* bytes = secret_value_get(secret, &size);
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding happens in this conversion to a string, so the decoder's error flag means
        // something only afterwards.
        const QString value = decode(QByteArrayView(bytes, static_cast<qsizetype>(size)));
        g_autoptr(GHashTable) attributes = secret_retrievable_get_attributes(item);
        // Empty values and those that are not UTF-8 are left out. If two items share an account,
        // the later one replaces the earlier.
        if (!value.isEmpty() && !decode.hasError())
            items.insert(static_cast<const char*>(g_hash_table_lookup(attributes, "account")), value);
    }
    return items;
}

Result<> storeItem(const QByteArray& service, const QByteArray& item, const QByteArray& value,
                   GCancellable* cancellable) {
    g_autoptr(GError) error = nullptr;
    const QByteArray label = "Velmora: " + item;
    // An item with the same two attributes is replaced, so writing twice leaves one.
    if (!secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value.constData(),
                                    cancellable, &error, "service", service.constData(), "account", item.constData(),
                                    nullptr))
        return fail(keyringFailure(error));
    return {};
}

/// Clearing passes over locked items in silence, so the item is looked for first, which unlocks, and again afterwards.
Result<> deleteItem(const QByteArray& service, const QByteArray& item, GCancellable* cancellable) {
    g_autoptr(GError) error = nullptr;
    // Both searches and the clearing share one error variable, which must be null whenever a call
    // begins.
    const auto exists = [&](SecretSearchFlags flags) {
        g_autolist(GObject) found = secret_password_search_sync(
            schema(), flags, cancellable, &error, "service", service.constData(), "account", item.constData(), nullptr);
        return found != nullptr;
    };
    if (exists(SECRET_SEARCH_UNLOCK))
        secret_password_clear_sync(schema(), cancellable, &error, "service", service.constData(), "account",
                                   item.constData(), nullptr);
    // The order matters: an earlier error ends the test before the second search, and the last
    // check catches an error from that search, which would otherwise look like "not found". An
    // item still present without an error means that it stayed locked. One that was never there
    // counts as deleted.
    if (error || exists(SECRET_SEARCH_ALL) || error)
        return fail(keyringFailure(error));
    return {};
}

class SecretServiceStore : public SecretStore {
public:
    explicit SecretServiceStore(const QString& service) : m_service(service.toUtf8()) {}
    ~SecretServiceStore() override {
        // A key typed just before quitting should still arrive, but an unanswered prompt must not hold up the exit.
        if (!queue().waitForDone(500))
            g_cancellable_cancel(m_cancellable.get());
    }

    QCoro::Task<Result<Items>> readAll() override {
        return Async::run([service = m_service, cancel = m_cancellable] { return readItems(service, cancel.get()); },
                          &queue());
    }

    QCoro::Task<Result<>> write(QString item, QString value) override {
        return Async::run(
            [service = m_service, item = item.toUtf8(), value = value.toUtf8(), cancel = m_cancellable] {
                return value.isEmpty() ? deleteItem(service, item, cancel.get())
                                       : storeItem(service, item, value, cancel.get());
            },
            &queue());
    }

private:
    /// One thread keeps the calls in order. It is never joined, since it may sit in a prompt.
    static QThreadPool& queue() {
        // Never deleted, because a pool's destructor waits for its threads.
        static auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return *pool;
    }

    QByteArray m_service;
    std::shared_ptr<GCancellable> m_cancellable{g_cancellable_new(), g_object_unref};
};

} // namespace

std::unique_ptr<SecretStore> SecretStore::system(const QString& service) {
    return std::make_unique<SecretServiceStore>(service);
}
