/*
 * Checks that a picture becomes a JPEG of limited size with white where it was transparent, and
 * that one which cannot be used gives no attachment. The results are decoded again, so size and
 * colour are judged on the encoded data.
 */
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
    // The longer side is limited to 1536: 3000 by 4000 shrinks by 0.384 to 1152 by 1536. For 3000
    // by 1001 the height comes to 512.5 and ends as 512. The smaller picture keeps its size.
    const std::pair<QSize, QSize> cases[] = {
        {{3000, 4000}, {1152, 1536}}, {{1000, 800}, {1000, 800}}, {{3000, 1001}, {1536, 512}}};
    for (const auto& [source, expected] : cases) {
        const auto attachment = ImageAttachment::make(transparentImage(source));
        ASSERT_TRUE(attachment);
        const QImage decoded = QImage::fromData(attachment->data, "JPEG");
        EXPECT_EQ(decoded.size(), expected);
        // JPEG has no transparency, so clear pixels must be painted over white or they could come
        // out black.
        EXPECT_EQ(decoded.pixel(0, 0), qRgb(255, 255, 255));
    }
}

TEST(ImageAttachment, TransparencyIsWhiteInEveryKindOfPicture) {
    // One-bit grey with a transparent colour and a gamma, as "convert -size 1800x1200 xc:none" writes it.
    const QByteArray oneBitGrey = Sandbox::read(Sandbox::sourcePath("tests/Tools/Files/fixtures/clear-grey.png"));
    QImage indexed(64, 64, QImage::Format_Indexed8);
    // The only palette entry is fully transparent black, so the transparency sits in the colour
    // table and not in the pixels.
    indexed.setColorTable({qRgba(0, 0, 0, 0)});
    indexed.fill(0);
    const std::pair<const char*, QImage> cases[] = {
        {"one-bit grey", QImage::fromData(oneBitGrey, "PNG")},
        {"palette", indexed},
        {"rgba", transparentImage({64, 64})},
    };
    for (const auto& [kind, image] : cases) {
        ASSERT_FALSE(image.isNull()) << kind;
        const auto attachment = ImageAttachment::make(image);
        ASSERT_TRUE(attachment) << kind;
        EXPECT_EQ(QImage::fromData(attachment->data, "JPEG").pixel(10, 10), qRgb(255, 255, 255)) << kind;
    }
}

TEST(ImageAttachment, BadPicturesGiveNone) {
    EXPECT_FALSE(ImageAttachment::make({}));
    // Shrunk to a width of 1536, the height would be 0.384 of a pixel, which leaves no picture.
    EXPECT_FALSE(ImageAttachment::make(transparentImage({4000, 1})));
    EXPECT_FALSE(ImageAttachment::fromFile(Sandbox::write("text.png", "not a picture")));
    // A bare header that claims 30000 by 30000 pixels, with no pixel data behind it.
    EXPECT_FALSE(ImageAttachment::fromFile(Sandbox::write("huge.pbm", "P4\n30000 30000\n")));

    ASSERT_TRUE(transparentImage({64, 64}).save(Sandbox::path("whole.png")));
    // Shows that the whole file loads, so the refusal below comes from the cut after 60 bytes.
    EXPECT_TRUE(ImageAttachment::fromFile(Sandbox::path("whole.png")));
    EXPECT_FALSE(ImageAttachment::fromFile(Sandbox::write("cut.png", Sandbox::read("whole.png").left(60))));
}
