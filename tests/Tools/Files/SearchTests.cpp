/*
 * Checks how a query is turned into keywords and how documents and photos are found and ranked by
 * them. Tests write files in the home folders, run a query and compare names, mostly in rank
 * order. The exact lists and counts hold only while the home has no files left from another test.
 * Photo searches also return thumbnails and JPEG attachments, which are checked by size, number
 * and pixel.
 */
#include "TestSupport/Testing.h"
#include "Tools/Files/DocumentSearch.h"
#include "Tools/Files/PhotoSearcherService.h"
#include "Tools/Files/SampleFiles.h"
#include "Tools/Files/SearchTerms.h"

#include <QPainter>

#include <sys/stat.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

QStringList documents(const QString& query, const QStringList& fileTypes = {}) {
    QStringList names;
    for (const auto& hit : DocumentSearch::run(query, fileTypes))
        names.append(hit.fileName);
    return names;
}

} // namespace

TEST(SearchTerms, ExtractsKeywords) {
    // The short forms follow the plain words: "chapter 5 section 2 diagram" gains c5s2, c5 and s2.
    // A possessive ending is dropped and a repeated word kept once, so "Dog's 7 dog" gives dog and
    // 7. Of ten numbers the first eight remain.
    const std::vector<std::pair<QString, QString>> cases{
        {"show me my photos", ""},
        {"find photos of ch3", "ch3 c3"},
        {"chapter 5 section 2 diagram", "chapter 5 section 2 diagram c5s2 c5 s2"},
        {"Dog's 7 dog Zürich", "dog 7 zürich"},
        {"1 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8"},
    };
    for (const auto& [text, keywords] : cases)
        EXPECT_EQ(SearchTerms::extractKeywords(text).join(' '), keywords);
}

TEST(DocumentSearch, FindsAWordInsideEveryFormatWhateverItsCaseAndAccents) {
    SampleFiles::pdf("Documents/a.pdf", {"Title page", "Met ZOË today"});
    SampleFiles::pdf("Documents/other.pdf", {"Nobody"});
    for (const QString name : {"letter.docx", "minutes.odt"})
        Sandbox::write("Desktop/" + name, Sandbox::read(Sandbox::sourcePath("tests/Tools/Files/fixtures/" + name)));
    // The RTF escape stands for byte EB, which is ë in the Windows Latin code page, so the name
    // cannot be found in the raw bytes.
    Sandbox::write("Downloads/d.rtf", R"({\rtf1 Zo\'eb})");
    // The word comes after 100,000 spaces, so reading just the start of the file would miss it.
    Sandbox::write("Downloads/e.log", QByteArray(100'000, ' ') + "ZOE");
    // The explicit length keeps the null byte in the data. The file contains "zoe" and must still
    // not be listed.
    Sandbox::write("Downloads/binary.bin", QByteArray("zoe\0", 4));

    EXPECT_THAT(documents("find zoe"), UnorderedElementsAre("a.pdf", "letter.docx", "minutes.odt", "d.rtf", "e.log"));
    const auto hits = DocumentSearch::run("Zoé", {".PDF"});
    ASSERT_EQ(hits.size(), 1);
    // The match is on the second page, yet the snippet shows the text of the first.
    EXPECT_EQ(hits.first().snippet, "Title page");

    // The same path gets new contents after it was searched, so text remembered from the earlier
    // search must not produce a hit.
    SampleFiles::pdf("Documents/a.pdf", {"Rewritten"});
    EXPECT_TRUE(documents("zoe", {"pdf"}).isEmpty());
}

TEST(DocumentSearch, RanksNameOverFolderOverContentsAndAvoidsTraps) {
    Sandbox::write("Documents/a.txt", "the budget");
    Sandbox::write("Documents/Budget/b.txt", "");
    Sandbox::write("Documents/z budget.txt", "");
    for (const char* never : {".budget.txt", "budget.db", "node_modules/budget.txt", ".git/budget.txt"})
        Sandbox::write(QString("Documents/") + never, "budget");
    // The link leads back to its own parent, so a search that followed it would meet the same
    // files again.
    QFile::link(Sandbox::path("Documents"), Sandbox::path("Documents/loop"));
    // Opening a pipe for reading blocks until a writer appears, so a search that opened this one
    // would hang.
    mkfifo(qPrintable(Sandbox::path("Documents/budget.pipe")), 0600);
    // The name match begins with z, so alphabetical order alone could not put it first.
    EXPECT_THAT(documents("my budget"), ElementsAre("z budget.txt", "b.txt", "a.txt"));

    // With these there are thirteen eligible files, of which eight are expected, those in
    // Documents before those on the Desktop.
    for (int number = 0; number < 10; ++number)
        Sandbox::write(QString("Desktop/%1.bin").arg(number), "");
    EXPECT_THAT(documents("my files"),
                ElementsAre("b.txt", "a.txt", "z budget.txt", "0.bin", "1.bin", "2.bin", "3.bin", "4.bin"));
}

TEST(PhotoSearch, RanksByNameThenFolderAndSkipsWhatCannotBeLoaded) {
    SampleFiles::picture("Pictures/Beach 2023/IMG_1.jpg");
    SampleFiles::picture("Pictures/beach.png", {}, {100, 50});
    SampleFiles::picture("Desktop/Béach trip.png", {}, {2000, 1000});
    SampleFiles::picture("Downloads/trip 1.png");
    SampleFiles::picture("Downloads/trip 2.png");
    SampleFiles::picture("Downloads/office.png");
    SampleFiles::picture("Documents/node_modules/beach.png");
    Sandbox::write("Pictures/beach broken.jpg", "no picture");

    // "Béach trip.png" has both words in its name and leads. The three names with one of the words
    // follow, and IMG_1.jpg, matched through its folder alone, comes last.
    const auto [hits, attachments] = await(PhotoSearcherService::searchPhotos("photos of the beach trip", 8));
    ASSERT_EQ(hits.size(), 5);
    EXPECT_EQ(hits[0].filename, "Béach trip.png");
    // A 2000 by 1000 picture shrinks to 320 by 160, while the 100 by 50 one below is not enlarged.
    EXPECT_EQ(hits[0].thumbnail.size(), QSize(320, 160));
    EXPECT_EQ(hits[3].thumbnail.size(), QSize(100, 50));
    EXPECT_EQ(hits[4].filename, "IMG_1.jpg");
    // Five hits yield four attachments, so the two lists cannot be assumed to have equal length.
    EXPECT_EQ(attachments.size(), 4);
    EXPECT_EQ(PhotoSearch::run("trip", 2).hits.size(), 2);
    EXPECT_EQ(PhotoSearch::run("my photos", 8).hits.size(), 6);
}

TEST(PhotoSearch, ATransparentOneBitPictureIsNeitherABlackTileNorABlackPhotoForTheBrain) {
    // One-bit grey with a transparent colour, as "convert -size 1800x1200 xc:none" writes it.
    QDir().mkpath(Sandbox::path("Pictures"));
    QFile::copy(Sandbox::sourcePath("tests/Tools/Files/fixtures/clear-grey.png"), Sandbox::path("Pictures/logo.png"));
    const auto [hits, attachments] = PhotoSearch::run("logo", 8);
    ASSERT_EQ(hits.size(), 1);
    ASSERT_EQ(attachments.size(), 1);
    QImage tile(64, 64, QImage::Format_RGB32); // As the photo tile paints its picture.
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.setPen(Qt::NoPen);
    // Painting the thumbnail over white shows whether its transparency survived: a lost alpha
    // channel would give black pixels here.
    painter.setBrush(hits.first().thumbnail);
    painter.drawRect(tile.rect());
    painter.end();
    EXPECT_EQ(tile.pixel(10, 10), qRgb(255, 255, 255));
    // JPEG has no transparency, so the picture has to be laid on white before it is encoded.
    EXPECT_EQ(QImage::fromData(attachments.first().data, "JPEG").pixel(10, 10), qRgb(255, 255, 255));
}
