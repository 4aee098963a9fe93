#include "Platform/Appearance/Appearance.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"

#include <QPainter>

namespace {

ViewHarness gallery() {
    QImage photo(200, 100, QImage::Format_RGB32);
    QPainter(&photo).fillRect(photo.rect(), QGradient(QGradient::SunnyMorning));
    return ViewHarness::fromSource(Sandbox::read(Sandbox::sourcePath("tests/UI/Design/Gallery.qml")),
                                   {{"photo", photo}});
}

} // namespace

TEST(Controls, FollowTheAppearanceWhileOnScreen) {
    const ViewHarness view = gallery();
    Appearance::shared().forceReducedMotion(true);
    Appearance::shared().forceScheme(ColorScheme::dark);
    EXPECT_LT(view.savePicture("controls-dark").pixelColor(2, 2).lightness(), 60);
    Appearance::shared().forceScheme(ColorScheme::light);
    EXPECT_GT(view.savePicture("controls-light").pixelColor(2, 2).lightness(), 200);
    Appearance::shared().forceReducedMotion({});
}
