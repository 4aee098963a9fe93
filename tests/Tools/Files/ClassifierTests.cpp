#include "Platform/Documents/RichText.h"
#include "Platform/Vision/Vision.h"
#include "TestSupport/Testing.h"
#include "Tools/Files/FileClassifier.h"
#include "Tools/Files/SampleFiles.h"

#include <sys/stat.h>

namespace {

FileClassification classify(const QString& path) {
    const QFileInfo file(path);
    return FileClassifier::classifyFileByContentAndVision(QUrl::fromLocalFile(path), file.fileName(), file.suffix());
}

QString fixture(const QString& name) {
    return Sandbox::sourcePath("tests/Tools/Files/fixtures/" + name);
}

} // namespace

TEST(Classifier, FilesDocumentsByTheirText) {
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {SampleFiles::pdf("a.pdf", {"Amount due today", "contract"}), "/Documents/Finance & Invoices",
         "Inside Doc: “Amount due today…”"},
        {SampleFiles::pdf("b.pdf", {"Field notes", "invoice"}), "/Documents/PDFs & Reports",
         "Inside Doc: “Field notes…”"},
        {fixture("letter.docx"), "/Documents/Career & Resumes", "Inside Doc: “Cover letter Dear Zoë…”"},
        {Sandbox::write("c.md", " Biology\n\n quiz "), "/Documents/School & Coursework", "Inside Doc: “Biology quiz…”"},
        {Sandbox::write("Invoices/d.txt", "caf\xe9 latin"), "/Documents/Finance & Invoices",
         "Content: Invoice / Financial Receipt"},
        {Sandbox::write("e.csv", "a,b"), "/Data/Spreadsheets", "Columns: “a,b…”"},
        {Sandbox::write("f.ts", "let"), "/Code & Scripts", "Source code (TS)"},
        {Sandbox::write("g", "invoice"), "/Organized/Misc", "Inspected file metadata"},
        {Sandbox::path("golden_retriever_dog.jpg"), "/Photos/Pets & Animals",
         "JPG image that could not be read, sorted by name"},
    };
    for (const auto& [path, folder, insight] : cases) {
        EXPECT_EQ(classify(path).folderRelativePath, folder);
        EXPECT_EQ(classify(path).insight, insight);
    }
}

TEST(Classifier, FilesPicturesByWhatIsInThem) {
    const auto receipt =
        classify(SampleFiles::picture("IMG_1.png", "Corner Shop\nMilk 2.10\nTotal 2.10", {800, 500}, Qt::transparent));
    EXPECT_EQ(receipt.folderRelativePath, "/Photos/Receipts & Invoices");
    EXPECT_TRUE(receipt.insight.startsWith("Vision OCR: “Corner Shop")) << receipt.insight.toStdString();
    EXPECT_EQ(classify(fixture("IMG_2.heic")).folderRelativePath, "/Photos/Receipts & Invoices");
    EXPECT_EQ(classify(fixture("IMG_3.jpg")).insight, "Vision: 1 face detected");
    EXPECT_EQ(classify(SampleFiles::picture("IMG_4.png")).insight, "Vision inspected (PNG image)");
}

TEST(Classifier, TheFirstMatchingPictureRuleWins) {
    const std::vector<std::tuple<QString, VisionFindings, QString>> cases{
        {"Screenshot dog.png", {{"Total 5"}, 2}, "/Photos/Receipts & Invoices"},
        {"CleanShot dog.png", {}, "/Photos/Screenshots & Diagrams"},
        {"dog.png", {{QString(29, 'x')}, 0}, "/Photos/Screenshots & Diagrams"},
        {"dog.png", {{QString(28, 'x')}, 1}, "/Photos/Pets & Animals"},
        {"beach.png", {{}, 3}, "/Photos/People & Portraits"},
        {"beach pizza.png", {}, "/Photos/Nature & Travel"},
        {"pizza.png", {{"a", "b", "c", "d", "e", "f", "total"}, 0}, "/Photos/Food & Dining"},
    };
    for (const auto& [name, findings, folder] : cases)
        EXPECT_EQ(FileClassifier::classifyImage(name, "png", findings).folderRelativePath, folder);
}

TEST(Classifier, DamagedHugeAndEndlessFilesAreMerelyUnreadable) {
    const QString huge = Sandbox::write("huge.pdf", "%PDF-1.4");
    QFile::resize(huge, qint64{4} << 30);
    const QString pipe = Sandbox::path("pipe.txt");
    mkfifo(qPrintable(pipe), 0600);
    for (const QString& path : {huge, pipe, Sandbox::write("cut.pdf", "%PDF-1.4\n1 0 obj <<"),
                                Sandbox::write("cut.docx", Sandbox::read(fixture("letter.docx")).left(90)),
                                Sandbox::write("cut.heic", Sandbox::read(fixture("IMG_2.heic")).left(200)),
                                Sandbox::write("vast.png", "P5 30000 30000 255 x")})
        EXPECT_TRUE(classify(path).wasUnreadable) << path.toStdString();
    // What could not be read is not said to have been inspected.
    EXPECT_EQ(classify(Sandbox::write("broken.png", "not a picture")).insight,
              "PNG image that could not be read, sorted by name");
}

TEST(Classifier, APdfThatNeverEndsIsGivenUpAndTheNextIsRead) {
    // Each form draws the next one eight times.
    QString pdf = "%PDF-1.4\n1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
                  "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
                  "3 0 obj <</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<</XObject<</F 5 0 R>>>>>> endobj\n";
    for (int number = 4; number < 19; ++number) {
        pdf += QString("%1 0 obj <</Subtype/Form/BBox[0 0 9 9]/Resources<</XObject<</F %2 0 R>>>>/Length 48>>\n"
                       "stream\n%3\nendstream endobj\n")
                   .arg(number)
                   .arg(number + 1)
                   .arg(QString("/F Do ").repeated(8));
    }
    EXPECT_TRUE(classify(Sandbox::write("endless.pdf", pdf.toUtf8() + "trailer <</Root 1 0 R>>\n")).wasUnreadable);
    EXPECT_EQ(classify(SampleFiles::pdf("next.pdf", {"Hello"})).insight, "Inside Doc: “Hello…”");
}

TEST(RichText, ReadsRtfWithoutItsTablesAndSurvivesAnyCut) {
    const QByteArray rtf =
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\*\generator x}\b Caf\'e9\b0  \u8364? \{5\}\par \'93ok\'94})";
    EXPECT_EQ(RichText::fromRtf(rtf), "Café € {5}\n“ok”");
    for (qsizetype length = 0; length < rtf.size(); ++length)
        EXPECT_FALSE(RichText::fromRtf(rtf.left(length)).contains("Arial"));
}
