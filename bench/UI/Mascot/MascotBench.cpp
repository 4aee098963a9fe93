/*
 * Times loading the mascot's drawing and finding the shape of its head crop against only decoding
 * the same file, which shows what the processing adds.
 */
#include "Bench.h"
#include "UI/Mascot/MascotAssetProcessor.h"

TEST(Mascot, LoadsItsDrawing) {
    const QString path = MascotAssetProcessor::sourcePath();
    const double decoding = Bench::milliseconds([&] { EXPECT_FALSE(QImage(path).isNull()); });
    // The processor is made anew inside the timed call.
    const double loading =
        Bench::milliseconds([&] { EXPECT_GT(MascotAssetProcessor(path).aspect(MascotCrop::head), 1); });
    Bench::report({.what = "Mascot drawing loaded, keyed out and cropped",
                   .value = loading,
                   .goal = "under 60 ms",
                   .floor = decoding,
                   .floorName = "decoding the JPEG"});
}
