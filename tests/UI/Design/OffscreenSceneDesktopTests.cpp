/*
 * Checks both ends of an offscreen scene's life on a desktop: a source that cannot load is
 * reported as a failure, and the warm-up scene draws and is then removed. The warm-up is followed
 * from outside, through the holder object it hangs on the application.
 */
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Design/GraphicsWarmUp.h"
#include "UI/Design/OffscreenScene.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// Qt crashes when it is asked to make an object of a file that did not load.
TEST(OffscreenScene, ASceneThatDoesNotLoadFailsWithoutACrash) {
    QTemporaryDir folder;
    QFile broken(folder.filePath("Broken.qml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The brace is never closed, so this file exists but does not parse, while the other source
    // does not exist at all.
    broken.write("import QtQuick\nItem {");
    broken.close();
    for (const QString& source : {QUrl::fromLocalFile(folder.filePath("Missing.qml")).toString(),
                                  QUrl::fromLocalFile(broken.fileName()).toString()}) {
        Warnings::allow(QFileInfo(QUrl(source).path()).fileName());
        const auto view = ViewHarness::fromSource(R"(
            import QtQuick
            import Velmora.Design
            OffscreenScene { width: 40; height: 40 })",
                                                  {{"source", source}});
        // Read without waiting: the failure must be known by the time the view has been made.
        EXPECT_TRUE(view.root().property("hasFailed").toBool()) << source.toStdString();
        EXPECT_FALSE(view.root().property("isDrawn").toBool()) << source.toStdString();
    }
}

TEST(GraphicsWarmUp, DrawsOnceAndLetsGo) {
    const auto holder = [] { return qApp->findChild<QObject*>("graphics-warm-up", Qt::FindDirectChildrenOnly); };
    ASSERT_TRUE(GraphicsWarmUp::start());
    // A second start is refused while the first still has its holder.
    EXPECT_FALSE(GraphicsWarmUp::start());
    const auto* scene = holder() ? holder()->findChild<OffscreenScene*>() : nullptr;
    ASSERT_NE(scene, nullptr);
    bool isDrawn = false;
    // The value is copied out as it changes, because the scene is gone by the time the holder is
    // and cannot be asked then.
    QObject::connect(scene, &OffscreenScene::isDrawnChanged, [&] { isDrawn = scene->isDrawn(); });
    EXPECT_TRUE(waitUntil([&] { return holder() == nullptr; }));
    EXPECT_TRUE(isDrawn);
}

} // namespace
