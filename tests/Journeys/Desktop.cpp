#include "Journeys/Desktop.h"

#include "Platform/Modules/Modules.h"
#include "Platform/Vision/Vision.h"
#include "Platform/Vision/VisionEngine.h"
#include "Support/Process.h"
#include "Support/Text.h"
#include "TestSupport/Testing.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <tesseract/baseapi.h>

namespace {

/// Empty when the program fails, as these do when a window goes away under them.
QString query(const QString& program, const QStringList& arguments) {
    const auto result = await(Process::run({.program = program, .arguments = arguments, .timeout = patience}));
    return result ? QString::fromUtf8(result->output) : QString();
}

/// For conditions that cost a process each time. Between looks it waits at least as long as a look took, so that the
/// looking takes at most half a core from Velmora and its engines: reading a window takes a core for a tenth of a
/// second or more, and on a small machine a journey that looked again at once held a core of the two.
bool poll(const std::function<bool()>& condition) {
    return waitUntil([&] {
        QElapsedTimer look;
        look.start();
        const bool holds = condition();
        if (!holds)
            runEventLoop(std::max(30ms, std::chrono::milliseconds(look.elapsed())));
        return holds;
    });
}

QImage grab(const QString& title) {
    const QRect area = title.isEmpty() ? QGuiApplication::primaryScreen()->geometry() : Desktop::geometry(title);
    return area.isEmpty() ? QImage() : QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(area);
}

} // namespace

QString Desktop::run(const QString& program, const QStringList& arguments) {
    const auto result = await(Process::run({.program = program, .arguments = arguments, .timeout = patience}));
    EXPECT_TRUE(result && result->exitCode == 0) << program << ' ' << arguments.join(' ');
    return result ? QString::fromUtf8(result->output).trimmed() : QString();
}

void Desktop::press(const QString& keys) {
    run("xdotool", {"key", keys});
}

void Desktop::hold(const QString& keys) {
    run("xdotool", {"keydown", keys});
}

void Desktop::letGo(const QString& keys) {
    run("xdotool", {"keyup", keys});
}

void Desktop::type(const QString& text) {
    // xdotool types a character that the keyboard map lacks by remapping a spare key for it and mapping it back soon
    // after, and a program that reads the map only once it is back drops the character. So each such character is
    // typed on its own and given time, longer than a busy program's stall.
    QString plain;
    const auto typePlain = [&plain] {
        if (!plain.isEmpty())
            run("xdotool", {"type", "--delay", "4", "--", std::exchange(plain, {})});
    };
    for (const QChar character : text) {
        if (character.unicode() <= 0x7e) {
            plain += character;
            continue;
        }
        typePlain();
        run("xdotool", {"type", "--delay", "250", "--", QString(character)});
    }
    typePlain();
}

void Desktop::click(QPoint onScreen, int button) {
    run("xdotool",
        {"mousemove", QString::number(onScreen.x()), QString::number(onScreen.y()), "click", QString::number(button)});
}

void Desktop::copyImage(const QString& pngPath) {
    QProcess xclip; // It leaves a child that owns the clipboard, and that must hold no pipe of ours.
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start("xclip", {"-selection", "clipboard", "-target", "image/png", pngPath});
    EXPECT_TRUE(xclip.waitForFinished());
}

std::optional<Desktop::Window> Desktop::findWindow(const QString& title) {
    static const auto row = Text::pattern(R"(^(0x\w+)\s+\S+\s+(\d+)\s+\S+ (.*)$)");
    for (const QString& line : Text::lines(query("wmctrl", {"-lp"}))) {
        if (const auto match = row.match(line); match.hasMatch() && match.captured(3).contains(title))
            return Window{match.captured(1).toUInt(nullptr, 16), match.captured(2).toLongLong(), match.captured(3)};
    }
    return std::nullopt;
}

bool Desktop::shows(const QString& title) {
    return poll([&] { return findWindow(title).has_value(); });
}

bool Desktop::hasKeyboard(const QString& title) {
    return poll([&] { return query("xdotool", {"getwindowfocus", "getwindowname"}).contains(title); });
}

bool Desktop::hides(const QString& title) {
    return poll([&] { return !findWindow(title); });
}

QRect Desktop::geometry(const QString& title) {
    const auto window = findWindow(title);
    if (!window)
        return {};
    const QString facts = query("xwininfo", {"-id", QString::number(window->id)});
    const auto number = [&facts](const QString& name) {
        return Text::pattern(name + R"(:\s+(-?\d+))").match(facts).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

QImage Desktop::screenshot(const QString& name, const QString& title) {
    const QImage picture = grab(title);
    QDir().mkpath(Sandbox::buildPath("pictures"));
    EXPECT_TRUE(picture.save(Sandbox::buildPath("pictures/" + name + ".png")));
    return picture;
}

QString Desktop::readText(const QString& title) {
    return textIn(grab(title));
}

QString Desktop::textIn(const QImage& picture) {
    const QImage doubled = picture.scaled(picture.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A window's picture is read as the pictures that Vision reads from a file, without the file and the faces that
    // Vision counts as well: a journey reads a window again and again while Velmora and its engines share the cores.
    // A larger picture, which Vision would make smaller first, goes the whole way.
    constexpr int largestEdgeReadAsIs = 1800;
    const auto engine = Modules::engine<VisionEngine>();
    if (engine && std::max(doubled.width(), doubled.height()) <= largestEdgeReadAsIs && !doubled.hasAlphaChannel()) {
        const QImage gray = doubled.convertToFormat(QImage::Format_Grayscale8);
        QStringList lines;
        for (const std::string& line : (*engine)->textLines(
                 {gray.constBits(), gray.width(), gray.height(), static_cast<int>(gray.bytesPerLine())}, {}))
            lines << QString::fromStdString(line).simplified();
        return lines.join(' ').simplified();
    }
    const QString path = Sandbox::path(".window.bmp");
    doubled.save(path);
    return Vision::inspect(path).value_or(VisionFindings()).textLines.join(' ').simplified();
}

bool Desktop::showsText(const QString& title, const QString& words) {
    QString text;
    const bool isShown = poll([&] { return (text = readText(title)).contains(words, Qt::CaseInsensitive); });
    if (!isShown)
        std::cerr << "The window reads: " << text << '\n';
    return isShown;
}

std::optional<QPoint> Desktop::findText(const QString& title, const QString& word) {
    constexpr int scale = 2;
    tesseract::TessBaseAPI reader;
    reader.SetVariable("debug_file", "/dev/null");
    if (reader.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
        return std::nullopt;
    std::optional<QPoint> found;
    poll([&] {
        const QRect area = geometry(title);
        const QImage picture = grab(title)
                                   .scaled(area.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_Grayscale8);
        if (picture.isNull())
            return false;
        reader.SetImage(picture.constBits(), picture.width(), picture.height(), 1,
                        static_cast<int>(picture.bytesPerLine()));
        if (reader.Recognize(nullptr) != 0)
            return false;
        const std::unique_ptr<tesseract::ResultIterator> words(reader.GetIterator());
        for (bool more = words != nullptr; more; more = words->Next(tesseract::RIL_WORD)) {
            const std::unique_ptr<char[]> text(words->GetUTF8Text(tesseract::RIL_WORD));
            int left = 0, top = 0, right = 0, bottom = 0;
            if (text && QString::fromUtf8(text.get()).contains(word, Qt::CaseInsensitive) &&
                words->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) {
                found = area.topLeft() + QPoint(left + right, top + bottom) / (2 * scale);
                return true;
            }
        }
        return false;
    });
    return found;
}

bool Desktop::clickText(const QString& title, const QString& word) {
    const auto found = findText(title, word);
    if (found)
        click(*found);
    return found.has_value();
}
