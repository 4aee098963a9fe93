#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/AppRig.h"
#include "UI/Apps/AppIconWarmUp.h"

#include <QImage>

namespace {

/// An app whose icon is a file in the test's home.
InstalledApp withIcon(const QString& id) {
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    const QString path = Sandbox::path(id + ".png");
    EXPECT_TRUE(icon.save(path));
    return {.id = id, .name = id, .icon = path};
}

/// Each icon was found ahead when it is still shown after its file is gone.
bool wasFoundAhead(const AppRig& apps, const QString& id) {
    EXPECT_TRUE(QFile::remove(Sandbox::path(id + ".png")));
    const auto app = apps.permissions.discovered(id);
    return app && !AppAccessStore::icon(*app, 24).isNull();
}

TEST(AppIconWarmUp, FindsTheIconsOfTheAppsFoundThenAndLater) {
    AppRig apps;
    apps.installed.entries = {withIcon("org.example.Early"), withIcon("org.example.Second")};
    apps.permissions.refreshInstalledMacApps();
    AppIconWarmUp::start(apps.permissions);
    runEventLoop(100ms);
    EXPECT_TRUE(wasFoundAhead(apps, "org.example.Early"));
    EXPECT_TRUE(wasFoundAhead(apps, "org.example.Second"));

    apps.installed.entries.append(withIcon("org.example.Late"));
    apps.permissions.refreshInstalledMacApps();
    runEventLoop(100ms);
    EXPECT_TRUE(wasFoundAhead(apps, "org.example.Late"));
}

} // namespace
