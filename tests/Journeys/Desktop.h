#pragma once

#include <QImage>

#include <optional>

/// Works the virtual desktop as a user would. Keys have xdotool's names: "alt+z", "ctrl+4", "Return".
/// Every call keeps the test's event loop, and so its stand-in servers, running.
namespace Desktop {

struct Window {
    quint32 id = 0;
    qint64 pid = 0;
    QString title;
};

/// Runs a program to its end and gives its output; a failure fails the test.
QString run(const QString& program, const QStringList& arguments);

void press(const QString& keys);
void hold(const QString& keys);
void letGo(const QString& keys);
void type(const QString& text);
void click(QPoint onScreen, int button = 1);
void copyImage(const QString& pngPath);

/// The window on screen whose title contains the text.
std::optional<Window> findWindow(const QString& title);

/// Each waits, and is false when it waited in vain.
[[nodiscard]] bool shows(const QString& title);
[[nodiscard]] bool hasKeyboard(const QString& title);
[[nodiscard]] bool hides(const QString& title);

/// Without the window manager's frame; empty when there is no such window.
QRect geometry(const QString& title);

/// Saves the window, or the screen when no title is given, as build/pictures/<name>.png.
QImage screenshot(const QString& name, const QString& title = {});

/// The words that the window shows, as far as they can be read from its picture.
QString readText(const QString& title);
/// The same of a picture taken before, so that the time a window showed something is not the time it took to read.
QString textIn(const QImage& picture);

/// Waits until `readText` contains the words, ignoring case. Choose plain words in ordinary type.
[[nodiscard]] bool showsText(const QString& title, const QString& words);

/// Waits until the window shows the word, ignoring case, and gives the middle of it on screen: where to click a button
/// by its label.
std::optional<QPoint> findText(const QString& title, const QString& word);

/// Clicks that word, once the window shows it; false when it did not.
[[nodiscard]] bool clickText(const QString& title, const QString& word);

} // namespace Desktop
