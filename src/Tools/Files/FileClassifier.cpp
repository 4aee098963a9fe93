/*
 * Chooses a destination folder, a type label and a one-line insight for a file. Images go through
 * Vision and a fixed series of keyword and face checks; other files have their opening text read
 * and matched, together with the name, against an ordered rule table. In both paths the first
 * match wins, so the order of rules and checks is part of the behaviour. A failed read does not
 * stop the sorting: it falls back on what is known without the contents and marks the result as
 * unreadable.
 */
#include "Tools/Files/FileClassifier.h"

#include "Platform/Documents/Documents.h"
#include "Platform/Search/FolderWalk.h"
#include "Platform/Vision/Vision.h"
#include "Support/Text.h"

#include <QHash>

namespace {

struct Rule {
    QStringList extensions;
    QStringList words; ///< One must be in the name or the text, unless there are none.
    QString folder;
    QString typeLabel;
    QString insight;      ///< "{EXT}" stands for the extension.
    QString quoteCaption; ///< When set, a file with text gets this and a quotation as its insight.
};

// Rules are tried from top to bottom, so those with words must stay above the catch-all rules for
// the same extensions. A PDF without a known word reaches "/Documents/PDFs & Reports" just because
// that rule stands before the general document rule. Words and extensions must be in lower case,
// and a word also matches inside a longer one.
const QList<Rule>& rules() {
    static const QStringList documents{"pdf", "doc", "docx", "pages", "rtf", "txt", "md"};
    // The captions open a quotation mark that classifyDocument closes after the quoted text.
    static const QString insideDoc = "Inside Doc: “";
    // clang-format off
    static const QList<Rule> table{
        {documents, {"invoice", "receipt", "amount due", "bill to", "subtotal", "payment", "tax", "1099"},
         "/Documents/Finance & Invoices", "Docs", "Content: Invoice / Financial Receipt", insideDoc},
        {documents, {"contract", "agreement", "nda", "hereby", "governing law", "terms"},
         "/Documents/Contracts & Legal", "Docs", "Content: Legal Agreement / Contract", insideDoc},
        {documents, {"chapter", "homework", "assignment", "syllabus", "social studies", "history", "biology", "essay",
                     "quiz", "study guide"},
         "/Documents/School & Coursework", "Docs", "Content: Coursework / Study Notes", insideDoc},
        {documents, {"resume", "curriculum vitae", "work experience", "cover letter"},
         "/Documents/Career & Resumes", "Docs", "Content: Resume / Career Profile", insideDoc},
        {{"pdf"}, {}, "/Documents/PDFs & Reports", "PDFs", "Read {EXT} document", insideDoc},
        {documents, {}, "/Documents/Notes & Docs", "Docs", "Read {EXT} document", insideDoc},
        {{"csv", "xlsx", "xls", "numbers", "tsv"}, {},
         "/Data/Spreadsheets", "Sheets", "Structured tabular dataset", "Columns: “"},
        {{"svg"}, {}, "/Photos & Media/Vector & Icons", "Vectors", "Vector graphic / SVG asset", {}},
        {{"mp4", "mov", "m4v", "mp3", "wav", "m4a"}, {},
         "/Media/Audio & Video", "Media", "Audio/Video media stream", {}},
        {{"zip", "tar", "gz", "dmg", "pkg"}, {},
         "/Archives & Installers", "Archives", "Compressed package / installer", {}},
        {{"obj", "usdz", "stl", "dae", "gltf", "glb"}, {},
         "/3D Models & Assets", "3D Models", "3D mesh / scene asset", {}},
        {{"swift", "py", "js", "ts", "tsx", "html", "css", "json"}, {},
         "/Code & Scripts", "Code", "Source code ({EXT})", "Code: “"},
    };
    // clang-format on
    return table;
}

/// Empty for a type that holds no text which we can read.
Result<QString> openingText(const FoundFile& file, const std::stop_token& stop = {}) {
    static const QStringList plain{"txt", "md", "csv", "json", "html", "swift", "py", "js"};
    const QString extension = file.extension();
    // A type that no branch handles, such as "zip", keeps this initial value. It counts as a
    // success without text, so the file is not reported as unreadable.
    Result<QString> text;
    if (extension == "pdf")
        text = Documents::pdfText(file.path, Documents::Extent::opening, stop);
    else if (Documents::isRichText(extension))
        text = Documents::richText(file.path, Documents::Extent::opening);
    else if (plain.contains(extension))
        text = Documents::plainText(file.path, Documents::Extent::opening);
    if (text)
        *text = Text::prefix(text->simplified().left(2000), 240);
    return text;
}

// classifyDocument recognises this fallback by its first word, "Local ", so the two must change
// together.
QString snippetOrFallback(const Result<QString>& text, const FoundFile& file) {
    if (text && !text->isEmpty())
        return *text;
    return "Local " + file.extension().toUpper() + " document in " + file.folderName();
}

FileClassification classifyDocument(const QString& name, const QString& ext, const QString& snippet) {
    // The snippet may be the fallback line, and then the parent folder's name takes part in the
    // match: an unreadable "scan.pdf" in "Invoices" contains "invoice" and goes to
    // "/Documents/Finance & Invoices".
    const QString haystack = (name + ' ' + snippet).toLower();
    const auto isFound = [&](const QString& word) { return haystack.contains(word); };
    for (const Rule& rule : rules()) {
        if (!rule.extensions.contains(ext) || (!rule.words.isEmpty() && std::ranges::none_of(rule.words, isFound)))
            continue;
        // A rule without a caption, or a file without text to quote, gets the fixed insight; "Read
        // {EXT} document" becomes "Read PDF document".
        if (rule.quoteCaption.isEmpty() || snippet.startsWith("Local "))
            return {rule.folder, rule.typeLabel, QString(rule.insight).replace("{EXT}", ext.toUpper())};
        return {rule.folder, rule.typeLabel, rule.quoteCaption + Text::prefix(snippet, 58) + "…”"};
    }
    // Reached when no rule lists the extension, since each extension in the table has at least one
    // rule without words.
    return {"/Organized/Misc", "Files", "Inspected file metadata"};
}

} // namespace

FileClassification FileClassifier::classifyFileByContentAndVision(const QUrl& url, const QString& name,
                                                                  const QString& ext, const std::stop_token& stop) {
    static const QStringList images{"png", "jpg", "jpeg", "heic", "webp", "tiff", "bmp", "gif"};
    const FoundFile file{url.toLocalFile()};
    if (images.contains(ext)) {
        const auto findings = Vision::inspect(file.path, stop);
        // Empty findings stand in for a failed inspection, so the same checks run on the name
        // alone.
        auto classification = classifyImage(name, ext, findings.value_or(VisionFindings()));
        classification.wasUnreadable = !findings;
        if (!findings) // Sorted by its name alone: nothing was inspected.
            classification.insight = ext.toUpper() + " image that could not be read, sorted by name";
        return classification;
    }
    const auto text = openingText(file, stop);
    auto classification = classifyDocument(name, ext, snippetOrFallback(text, file));
    classification.wasUnreadable = !text;
    return classification;
}

// The checks go from specific to general and the first hit decides. An image with two faces whose
// name mentions a dog is filed under pets, because that check comes before the face count.
FileClassification FileClassifier::classifyImage(const QString& name, const QString& ext,
                                                 const VisionFindings& findings) {
    // Just the first six recognised lines take part in the matching, the length test and the
    // quotations.
    const QString text = findings.textLines.mid(0, 6).join(' ');
    const QString haystack = (name + ' ' + text).toLower();
    const auto mentions = [&](Text::Phrases words) { return Text::containsAny(haystack, words); };
    const auto photo = [](const QString& folder, const QString& insight) {
        return FileClassification{folder, "Images", insight};
    };

    if (mentions({u"invoice", u"receipt", u"total", u"payment"})) {
        return photo("/Photos/Receipts & Invoices",
                     "Vision OCR: “" + (text.isEmpty() ? "Receipt / Invoice layout" : Text::prefix(text, 44)) + "”");
    }
    // Twenty-nine or more recognised characters are enough by themselves, whatever the name says.
    // A picture with a long sign in it therefore lands here before the pet, face and nature checks
    // are tried. The first two phrases are looked for in the name alone, the later ones in the
    // recognised text as well.
    if (Text::containsAny(name.toLower(), {u"screen shot", u"cleanshot"}) || Text::characterCount(text) >= 29 ||
        mentions({u"diagram", u"chart", u"screenshot", u"document"})) {
        return photo("/Photos/Screenshots & Diagrams",
                     "Vision: " +
                         (text.isEmpty() ? "UI Screenshot / Diagram" : "OCR: “" + Text::prefix(text, 42) + "”"));
    }
    if (mentions({u"dog", u"puppy", u"canine", u"retriever", u"pug", u"bulldog", u"cat", u"kitten", u"feline", u"pet",
                  u"animal", u"bird", u"wildlife", u"horse"}))
        return photo("/Photos/Pets & Animals", "Vision: Pet / Animal");
    if (findings.faceCount > 0)
        return photo("/Photos/People & Portraits",
                     "Vision: " + Text::counted(findings.faceCount, "face") + " detected");
    if (mentions({u"person", u"portrait", u"selfie", u"people"}))
        return photo("/Photos/People & Portraits", "Vision: Portrait");
    if (mentions({u"landscape", u"mountain", u"beach", u"ocean", u"sea", u"sky", u"sunset", u"sunrise", u"forest",
                  u"tree", u"flower", u"nature", u"outdoor", u"lake", u"park"}))
        return photo("/Photos/Nature & Travel", "Vision: Outdoor / Landscape");
    if (mentions({u"food", u"meal", u"dish", u"drink", u"coffee", u"pizza", u"dessert", u"restaurant", u"fruit"}))
        return photo("/Photos/Food & Dining", "Vision: Food & Dining");
    return photo("/Photos/Design & Graphics", "Vision inspected (" + ext.toUpper() + " image)");
}

// The result is never empty: a failed read and a file without text both give the fallback line, so
// a caller cannot tell them apart.
QString FileClassifier::extractDocumentSnippet(const QUrl& url) {
    const FoundFile file{url.toLocalFile()};
    return snippetOrFallback(openingText(file), file);
}

QString FileClassifier::pluralLabel(const QString& extension) {
    static const QHash<QString, QString> labels{{"png", "Images"},  {"jpg", "Images"},  {"jpeg", "Images"},
                                                {"heic", "Images"}, {"webp", "Images"}, {"xlsx", "CSVs"},
                                                {"xls", "CSVs"},    {"doc", "Docs"},    {"docx", "Docs"},
                                                {"txt", "Docs"},    {"md", "Docs"},     {"dmg", "ZIPs"}};
    // An extension outside the table is put in upper case with an "s", so "pdf" gives "PDFs",
    // while "JPG" is found as "jpg" and gives "Images".
    return labels.value(extension.toLower(), extension.toUpper() + 's');
}
