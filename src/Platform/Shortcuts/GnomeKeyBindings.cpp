/*
 * Finds, adds and removes custom shortcuts in GNOME's settings through GSettings. A shortcut lives
 * in two places: its path in a list, and three strings stored under that path. Adding writes the
 * strings before the path, and removing takes the path away before the strings. Both then sync and
 * look the shortcut up again, so that success is reported from what the settings hold and not only
 * from what the calls returned.
 */
#include "Platform/Shortcuts/DesktopKeyBindings.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <memory>

// GNOME keeps its custom shortcuts as a list of settings paths, one relocatable group of settings each.
namespace {

constexpr const char* listSchema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* bindingSchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char* listKey = "custom-keybindings";
const QString basePath = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";

template <typename T>
using Owned = std::unique_ptr<T, decltype(&g_object_unref)>;

// Holds null when the schema is not installed; the last argument of the lookup also searches the
// parent sources.
std::unique_ptr<GSettingsSchema, decltype(&g_settings_schema_unref)> lookUp(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    return {source ? g_settings_schema_source_lookup(source, id, true) : nullptr, g_settings_schema_unref};
}

// Gives null for a schema that is not installed, which callers must check. The path is needed for
// the relocatable binding schema and left out for the list, whose schema has its own.
Owned<GSettings> open(const char* schemaId, const QString& path = {}) {
    // GLib ends the process for an unknown schema, so each is looked up first.
    const auto schema = lookUp(schemaId);
    if (!schema)
        return {nullptr, g_object_unref};
    // The UTF-8 copy of the path lives until the end of this whole expression, so the pointer
    // holds during the call.
    return {g_settings_new_full(schema.get(), nullptr, path.isEmpty() ? nullptr : path.toUtf8().constData()),
            g_object_unref};
}

// An id of "talk" gives a path ending in "custom-keybindings/talk/"; GSettings requires the
// closing slash.
QString pathOf(const QString& id) {
    return basePath + id + '/';
}

QStringList paths(GSettings* list) {
    QStringList result;
    gchar** values = g_settings_get_strv(list, listKey);
    for (gchar** value = values; value && *value; ++value)
        result << QString::fromUtf8(*value);
    g_strfreev(values);
    return result;
}

bool setPaths(GSettings* list, const QStringList& values) {
    std::vector<QByteArray> bytes;
    std::vector<const gchar*> pointers;
    // When bytes grows, the arrays move but their characters stay where they are, so the pointers
    // taken earlier remain valid.
    for (const QString& value : values)
        pointers.push_back(bytes.emplace_back(value.toUtf8()).constData());
    // GLib finds the end of the list by this null.
    pointers.push_back(nullptr);
    return g_settings_set_strv(list, listKey, pointers.data());
}

// GLib hands over a copy that the caller must free.
QString string(GSettings* settings, const char* key) {
    gchar* value = g_settings_get_string(settings, key);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

CustomKeyBinding bindingAt(GSettings* binding) {
    return {.name = string(binding, "name"),
            .command = string(binding, "command"),
            .accelerator = string(binding, "binding")};
}

/// The same keys in one spelling: "<Primary><alt>Z" and "<Alt><Control>z" are both "<alt><control>z".
QString normalized(const QString& accelerator) {
    static const QHash<QString, QString> aliases{
        {"ctrl", "control"}, {"primary", "control"}, {"mod1", "alt"}, {"mod4", "super"}};
    static const QRegularExpression modifier("<([^>]*)>", QRegularExpression::UseUnicodePropertiesOption);
    QStringList modifiers;
    for (const auto& match : modifier.globalMatch(accelerator)) {
        // Names without an alias stand for themselves, in lower case.
        const QString name = match.captured(1).toLower();
        modifiers << aliases.value(name, name);
    }
    // Sorting makes the order irrelevant, and "<Ctrl><Primary>a" names control twice but keeps it
    // once.
    modifiers.sort();
    modifiers.removeDuplicates();
    QString key = accelerator;
    // For "<Primary><alt>Z" this leaves "Z", and the sorted names alt and control are put before
    // it as "<alt><control>z". A key without modifiers, such as "F5", becomes just "f5".
    key.remove(modifier);
    return (modifiers.isEmpty() ? QString() : '<' + modifiers.join("><") + '>') + key.trimmed().toLower();
}

Failure unwritable() {
    return Failure::failed("GNOME's keyboard settings could not be changed.");
}

} // namespace

QString DesktopKeyBindings::currentDesktop() {
    // The variable may hold several names: "ubuntu:GNOME" gives "GNOME".
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts);
    for (const QString& known : {"GNOME", "KDE", "XFCE"}) {
        if (desktops.contains(known, Qt::CaseInsensitive))
            return known;
    }
    return {};
}

Result<> DesktopKeyBindings::canAdd() {
    if (currentDesktop() != "GNOME")
        return fail(Failure::unavailable("Only GNOME's shortcuts can be added for you."));
    if (!lookUp(listSchema) || !lookUp(bindingSchema))
        return fail(Failure::unavailable("GNOME's keyboard settings are not installed."));
    // The call returns a reference of the caller's own, which Owned gives back.
    const Owned<GSettingsBackend> backend(g_settings_backend_get_default(), g_object_unref);
    // GLib falls back to this backend when it has no lasting store; it is known here by its type
    // name.
    if (std::string_view(G_OBJECT_TYPE_NAME(backend.get())) == "GMemorySettingsBackend")
        return fail(Failure::unavailable("This session keeps no settings, so a shortcut would not last."));
    return {};
}

std::optional<CustomKeyBinding> DesktopKeyBindings::find(const QString& id) {
    const auto list = open(listSchema);
    // The list decides: strings left under a path that is not listed do not count as a shortcut.
    if (!list || !paths(list.get()).contains(pathOf(id)))
        return std::nullopt;
    const auto binding = open(bindingSchema, pathOf(id));
    if (!binding)
        return std::nullopt;
    return bindingAt(binding.get());
}

std::optional<CustomKeyBinding> DesktopKeyBindings::findOtherWithKeys(const QString& accelerator, const QString& id) {
    const auto list = open(listSchema);
    // Without this, an empty accelerator would match any shortcut that has no keys.
    if (!list || accelerator.isEmpty())
        return std::nullopt;
    for (const QString& path : paths(list.get())) {
        // GLib refuses a path that is not a folder's, with a warning.
        if (path == pathOf(id) || !path.startsWith('/') || !path.endsWith('/') || path.contains("//"))
            continue;
        const auto binding = open(bindingSchema, path);
        if (!binding)
            continue;
        CustomKeyBinding found = bindingAt(binding.get());
        if (normalized(found.accelerator) == normalized(accelerator))
            return found;
    }
    return std::nullopt;
}

Result<> DesktopKeyBindings::add(const QString& id, const CustomKeyBinding& binding) {
    if (const auto possible = canAdd(); !possible)
        return possible;
    const auto list = open(listSchema);
    const auto entry = open(bindingSchema, pathOf(id));
    if (!list || !entry)
        return fail(unwritable());
    // Stops at the first string that cannot be written, and the path is then not listed either.
    bool isWritten = g_settings_set_string(entry.get(), "name", binding.name.toUtf8().constData()) &&
                     g_settings_set_string(entry.get(), "command", binding.command.toUtf8().constData()) &&
                     g_settings_set_string(entry.get(), "binding", binding.accelerator.toUtf8().constData());
    // The entry first, so that GNOME never lists a shortcut that runs nothing.
    if (QStringList all = paths(list.get()); isWritten && !all.contains(pathOf(id)))
        isWritten = setPaths(list.get(), all << pathOf(id));
    // Writes may still be under way when the setters return; this waits for them.
    g_settings_sync();
    // A shortcut that is not found compares unequal too, so one test covers a missing entry and
    // one with other values.
    if (!isWritten || find(id) != binding)
        return fail(unwritable());
    return {};
}

Result<> DesktopKeyBindings::remove(const QString& id) {
    const auto list = open(listSchema);
    const auto entry = open(bindingSchema, pathOf(id));
    // Without the schemas there can be no such shortcut, which counts as removed.
    if (!list || !entry)
        return {};
    QStringList all = paths(list.get());
    // If the path was not listed, removeAll returns 0 and the list is not written again.
    bool isWritten = !all.removeAll(pathOf(id)) || setPaths(list.get(), all);
    // Resetting returns no result, so only the list's write and the lookup below decide success.
    for (const char* key : {"name", "command", "binding"})
        g_settings_reset(entry.get(), key);
    g_settings_sync();
    if (!isWritten || find(id))
        return fail(unwritable());
    return {};
}
