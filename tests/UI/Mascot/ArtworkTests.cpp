/*
 * Draws simple test pictures and follows them through the artwork code, from keying out the paper
 * and finding the ink to crops, glyphs and icon files. The helpers paint black marks on white
 * paper, save them in the sandbox and read back the alpha of the ink. With marks of known size,
 * the expected results can be worked out by hand.
 */
#include "TestSupport/Testing.h"
#include "UI/Mascot/InkProcessing.h"
#include "UI/Mascot/MascotIcons.h"

#include <QPainter>

using namespace InkProcessing;

namespace {

QImage drawing(QSize size, const QList<QRect>& marks) {
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    for (const QRect& mark : marks)
        QPainter(&paper).fillRect(mark, Qt::black);
    return paper;
}

// Uses one file name, so a second drawing in the same test replaces the first.
QString saved(const QImage& image) {
    const QString path = Sandbox::path("drawing.png");
    EXPECT_TRUE(image.save(path));
    return path;
}

int alphaAt(const QImage& ink, int x, int y) {
    return qAlpha(ink.pixel(x, y));
}

} // namespace

TEST(Ink, PaperIsKeyedOutByLuma) {
    // Up to a luma of 110 ink is opaque, from 222 on it is clear, and between them alpha falls
    // evenly: 166 gives (222 - 166) / 112 = 0.5, so 128. Pure green has a luma of about 182 and
    // gives 90. The last pixel is black but transparent, and must not turn into ink.
    const std::pair<QRgb, int> cases[] = {{0xFF000000, 255}, {0xFF6E6E6E, 255}, {0xFFA6A6A6, 128}, {0xFFDEDEDE, 0},
                                          {0xFF00FF00, 90},  {0xFF0000FF, 255}, {0x00000000, 0}};
    for (const auto& [color, alpha] : cases) {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(color);
        EXPECT_NEAR(alphaAt(keyOutPaper(pixel), 0, 0), alpha, 1) << std::hex << color;
    }
}

TEST(Ink, BoundsNeedAnArea) {
    const auto bounds = [](const QList<QRect>& marks) {
        return opaqueBounds(keyOutPaper(drawing({21, 20}, marks)), 60);
    };
    // The box runs from column 3 to 11 and from row 4 to 12, so it is 9 by 9. A drawing without
    // ink, or with ink in a single row, gives the whole picture.
    EXPECT_EQ(bounds({{3, 4, 1, 1}, {10, 12, 2, 1}}), QRect(3, 4, 9, 9));
    EXPECT_EQ(bounds({}), QRect(0, 0, 21, 20));
    EXPECT_EQ(bounds({{3, 4, 9, 1}}), QRect(0, 0, 21, 20));
}

// The share is measured against the largest patch: 0.06 of 100 pixels is 6, so the patch of 5 goes
// and the patch of 6 stays. The small patch meets the large one only at a corner, which does not
// join them.
TEST(Ink, SpecksAreErasedEvenWhenTheyTouchAtACorner) {
    const QImage ink =
        removeSpecks(keyOutPaper(drawing({30, 30}, {{0, 0, 10, 10}, {10, 10, 5, 1}, {20, 20, 6, 1}})), 0.06);
    EXPECT_EQ(alphaAt(ink, 9, 9), 255);
    EXPECT_EQ(alphaAt(ink, 10, 10), 0);
    EXPECT_EQ(alphaAt(ink, 20, 20), 255);
}

TEST(Artwork, CropsAnyDrawingAndKeepsItsStrokesVisible) {
    const QRect frame[] = {{100, 50, 8, 1000}, {892, 50, 8, 1000}};
    const QRect head(200, 100, 250, 200);
    const QRect speck(500, 400, 10, 10);
    const ScopedEnvironment chosen("VELMORA_LINEART",
                                   saved(drawing({1000, 1100}, {frame[0], frame[1], head, speck, {600, 50, 8, 1000}})));
    const MascotAssetProcessor artwork(MascotAssetProcessor::sourcePath());
    // The outer strokes span 800 by 1000, and a margin of 8 on each side makes it 816 by 1016.
    EXPECT_DOUBLE_EQ(artwork.aspect(MascotCrop::full), 816.0 / 1016);
    EXPECT_EQ(artwork.ink(MascotCrop::head, 40).size(), QSize(50, 40));
    // Equal cache keys mean that the second call returned the same image and did not draw it anew.
    EXPECT_EQ(artwork.ink(MascotCrop::head, 40).cacheKey(), artwork.ink(MascotCrop::head, 40).cacheKey());
    EXPECT_TRUE(artwork.ink(MascotCrop::head, 0).isNull());

    // In proportion the stroke would be a third of a pixel wide.
    const QImage small = artwork.ink(MascotCrop::full, 40);
    // Adds up the alpha across row 30, which gives the stroke's width in pixels even where its
    // edges are soft. In proportion it would be 8 * 40 / 1016, about 0.3.
    double strokeWidth = 0;
    for (int x = 14; x < 26; ++x)
        strokeWidth += alphaAt(small, x, 30) / 255.0;
    EXPECT_GT(strokeWidth, 1.0);
    EXPECT_LT(strokeWidth, 2.0);
}

TEST(Artwork, ABadDrawingGivesNoInkAndTheFallbackSymbol) {
    // One file is missing, one cannot be decoded and one loads but has no ink. The three must end
    // alike.
    for (const QString& path : {Sandbox::path("missing.jpeg"), Sandbox::write("corrupt.jpeg", "\xFF\xD8\xFF nonsense"),
                                saved(drawing({64, 64}, {}))}) {
        const MascotAssetProcessor artwork(path);
        EXPECT_TRUE(artwork.ink(MascotCrop::full, 32).isNull()) << path;
        EXPECT_TRUE(MascotIcons(artwork).glyph(18, 2).isNull());
        EXPECT_FALSE(MascotIcons(artwork).menuBarTemplateImage().isNull());
        EXPECT_EQ(MascotIcons(artwork).appIconImage(64).pixelColor(32, 32), QColor(246, 244, 238));
    }
    // A chosen drawing that does not exist must not be used: sourcePath() has to lead to one that
    // gives ink.
    const ScopedEnvironment chosen("VELMORA_LINEART", Sandbox::path("missing.jpeg"));
    EXPECT_FALSE(MascotAssetProcessor(MascotAssetProcessor::sourcePath()).ink(MascotCrop::head, 16).isNull());
}

TEST(Icons, TheIconsetLeavesOtherFilesAloneAndReportsAFailedWrite) {
    const QString kept = Sandbox::write("icons/notes.txt", "mine");
    Sandbox::write("icons/icon_16x16.png", "stale");
    ASSERT_TRUE(MascotIcons().writeIconset(Sandbox::path("icons")));
    EXPECT_EQ(Sandbox::read(kept), "mine");
    // Five sizes, each at single and double scale, make ten files. The stale icon is replaced, not
    // counted twice.
    EXPECT_EQ(QDir(Sandbox::path("icons")).entryList({"icon_*.png"}).size(), 10);
    EXPECT_EQ(QImage(Sandbox::path("icons/icon_16x16.png")).size(), QSize(16, 16));
    EXPECT_EQ(QImage(Sandbox::path("icons/icon_512x512@2x.png")).size(), QSize(1024, 1024));

    // This makes a folder with an icon's name and a file inside, so the icon cannot be written
    // there.
    Sandbox::write("blocked/icon_32x32.png/file", "");
    EXPECT_FALSE(MascotIcons().writeIconset(Sandbox::path("blocked")));
    // Here the target itself is a plain file, so it cannot hold the icons.
    EXPECT_FALSE(MascotIcons().writeIconset(kept));
}
