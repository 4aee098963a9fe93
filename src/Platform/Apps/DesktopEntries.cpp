#include "Platform/Apps/InstalledApps.h"
#include "Platform/Apps/LaunchContext.h"

#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

namespace {

const QString entrySuffix = ".desktop";

InstalledApp describe(GAppInfo* app) {
    auto* entry = G_DESKTOP_APP_INFO(app);
    g_autofree char* icon = g_desktop_app_info_get_string(entry, "Icon");
    const QString id = g_app_info_get_id(app);
    return {
        .id = id.endsWith(entrySuffix) ? id.chopped(entrySuffix.size()) : id,
        .name = g_app_info_get_name(app),
        .genericName = g_desktop_app_info_get_generic_name(entry),
        .comment = g_app_info_get_description(app),
        .entryPath = g_desktop_app_info_get_filename(entry),
        .executable = QFileInfo(g_app_info_get_executable(app)).fileName(),
        .windowClass = g_desktop_app_info_get_startup_wm_class(entry),
        .icon = icon,
        .categories = QString(g_desktop_app_info_get_categories(entry)).split(';', Qt::SkipEmptyParts),
    };
}

GAppInfo* openEntry(const QString& id) {
    return id.contains('/') ? nullptr : G_APP_INFO(g_desktop_app_info_new(qUtf8Printable(id + entrySuffix)));
}

class DesktopEntries : public InstalledApps {
    QList<InstalledApp> all() const override {
        QList<InstalledApp> apps;
        g_autolist(GAppInfo) entries = g_app_info_get_all();
        for (const GList* entry = entries; entry; entry = entry->next) {
            if (g_app_info_should_show(G_APP_INFO(entry->data)))
                apps.append(describe(G_APP_INFO(entry->data)));
        }
        return apps;
    }

    std::optional<InstalledApp> find(const QString& id) const override {
        g_autoptr(GAppInfo) app = openEntry(id);
        return app ? std::optional(describe(app)) : std::nullopt;
    }

    std::optional<InstalledApp> defaultFor(const QString& mimeType) const override {
        g_autoptr(GAppInfo) app = g_app_info_get_default_for_type(qUtf8Printable(mimeType), false);
        return app ? std::optional(describe(app)) : std::nullopt;
    }

    Result<> launch(const QString& id, const QList<QUrl>& urls) const override {
        g_autoptr(GAppInfo) app = openEntry(id);
        if (!app)
            return fail(Failure::unavailable(id + " is not installed."));
        GList* uris = nullptr;
        for (const QUrl& url : urls)
            uris = g_list_append(uris, g_strdup(url.toEncoded().constData()));
        g_autoptr(GAppLaunchContext) context = newChildLaunchContext();
        g_autoptr(GError) error = nullptr;
        const bool launched = g_app_info_launch_uris(app, uris, context, &error);
        g_list_free_full(uris, g_free);
        if (!launched)
            return fail(QString::fromUtf8(error->message));
        return {};
    }
};

} // namespace

InstalledApps& InstalledApps::shared() {
    static DesktopEntries instance;
    return instance;
}
