#include "Core/ImageAttachment.h"

#include "TestSupport/Testing.h"

namespace {

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(ImageAttachment, IsAnOpaqueJpegThatIsOnlyEverShrunk) {
    const std::pair<QSize, QSize> cases[] = {
        {{3000, 4000}, {1152, 1536}}, {{1000, 800}, {1000, 800}}, {{3000, 1001}, {1536, 512}}};
    for (const auto& [source, expected] : cases) {
        const auto attachment = ImageAttachment::make(transparentImage(source));
        ASSERT_TRUE(attachment);
        const QImage decoded = QImage::fromData(attachment->data, "JPEG");
        EXPECT_EQ(decoded.size(), expected);
        EXPECT_EQ(decoded.pixel(0, 0), qRgb(255, 255, 255));
    }
}

TEST(ImageAttachment, BadPicturesGiveNone) {
    EXPECT_FALSE(ImageAttachment::make({}));
    EXPECT_FALSE(ImageAttachment::make(transparentImage({4000, 1})));
    EXPECT_FALSE(ImageAttachment::fromFile(Sandbox::write("text.png", "not a picture")));
    EXPECT_FALSE(ImageAttachment::fromFile(Sandbox::write("huge.pbm", "P4\n30000 30000\n")));

    ASSERT_TRUE(transparentImage({64, 64}).save(Sandbox::path("whole.png")));
    EXPECT_TRUE(ImageAttachment::fromFile(Sandbox::path("whole.png")));
    EXPECT_FALSE(ImageAttachment::fromFile(Sandbox::write("cut.png", Sandbox::read("whole.png").left(60))));
}
