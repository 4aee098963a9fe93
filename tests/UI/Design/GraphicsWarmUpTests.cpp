#include "TestSupport/Testing.h"
#include "UI/Design/GraphicsWarmUp.h"
#include "UI/Design/OffscreenScene.h"

#include <QCoreApplication>

namespace {

// Here no OpenGL context can be made, so the scene fails as soon as it is put in its window.
TEST(GraphicsWarmUp, LetsGoOfASceneThatCannotDraw) {
    const auto holder = [] { return qApp->findChild<QObject*>("graphics-warm-up", Qt::FindDirectChildrenOnly); };
    ASSERT_TRUE(GraphicsWarmUp::start());
    const auto* scene = holder() ? holder()->findChild<OffscreenScene*>() : nullptr;
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->hasFailed());
    EXPECT_TRUE(waitUntil([&] { return holder() == nullptr; }));
}

} // namespace
