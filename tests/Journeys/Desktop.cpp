#include "Journeys/Desktop.h"

#include "Platform/Vision/Vision.h"
#include "Support/Process.h"
#include "Support/Text.h"
#include "TestSupport/Testing.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

namespace {

QImage grab(const QString& title) {
    const QRect area = title.isEmpty() ? QGuiApplication::primaryScreen()->geometry() : Desktop::geometry(title);
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(area);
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
    run("xdotool", {"type", "--delay", "4", "--", text});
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

std::optional<DesktopWindow> Desktop::findWindow(const QString& title) {
    for (const DesktopWindow& window : DesktopWindows::shared().list().value_or(QList<DesktopWindow>())) {
        if (window.isOnScreen && window.title.contains(title))
            return window;
    }
    return std::nullopt;
}

bool Desktop::shows(const QString& title) {
    return waitUntil([&] { return findWindow(title).has_value(); });
}

bool Desktop::hasKeyboard(const QString& title) {
    return waitUntil([&] { return findWindow(title).value_or(DesktopWindow()).isActive; });
}

bool Desktop::hides(const QString& title) {
    return waitUntil([&] { return !findWindow(title); });
}

QRect Desktop::geometry(const QString& title) {
    const auto window = findWindow(title);
    if (!window)
        return {};
    const QString facts = run("xwininfo", {"-id", QString::number(window->id)});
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
    const QImage picture = grab(title);
    const QString path = Sandbox::path(".window.bmp");
    picture.scaled(picture.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(path);
    return Vision::inspect(path).value_or(VisionFindings()).textLines.join(' ').simplified();
}

bool Desktop::showsText(const QString& title, const QString& words) {
    QString text;
    const bool isShown = waitUntil([&] { return (text = readText(title)).contains(words, Qt::CaseInsensitive); });
    if (!isShown)
        std::cerr << "The window reads: " << text << '\n';
    return isShown;
}
