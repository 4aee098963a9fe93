#include "Journeys/RunningApp.h"

namespace {

constexpr auto settingsWindow = "AI Companion Studio";

/// Opens the "Your Data" page of the settings window that the program shows at launch, and takes its pictures at the
/// window's smallest and usual sizes, from top to bottom.
void picturePage(const QString& name) {
    ASSERT_TRUE(Desktop::shows(settingsWindow));
    const QRect window = Desktop::geometry(settingsWindow);
    Desktop::click(window.topLeft() + QPoint(75, 148)); // The "Your Data" pill.
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "Currently Selected Brain"));
    const QString id = Desktop::run("xdotool", {"search", "--name", settingsWindow}).split('\n').first();
    for (const QSize size : {QSize(780, 700), QSize(700, 620)}) {
        Desktop::run("xdotool", {"windowsize", id, QString::number(size.width()), QString::number(size.height())});
        ASSERT_TRUE(waitUntil([&] { return Desktop::geometry(settingsWindow).size() == size; }));
        Desktop::run("xdotool", {"mousemove", "--window", id, "400", "450"});
        for (int part = 0; part < 7; ++part) {
            runEventLoop(250ms);
            Desktop::screenshot(
                QString("journey_data_page_%1_%2x%3_%4").arg(name).arg(size.width()).arg(size.height()).arg(part),
                settingsWindow);
            Desktop::run("xdotool", {"click", "--repeat", "3", "5"});
        }
        Desktop::run("xdotool", {"click", "--repeat", "60", "4"});
    }
}

TEST(DataPageJourney, ShowsTheDataPageEmptyAndFullInBothAppearances) {
    for (const auto* appearance : {"light", "dark"}) {
        const ScopedEnvironment forced("VELMORA_APPEARANCE", appearance);
        for (const auto& [data, arguments] : {std::pair{"empty", QStringList()}, {"full", QStringList{"--mock"}}}) {
            RunningApp app;
            app.start(arguments);
            picturePage(QString("%1_%2").arg(data, appearance));
            app.stop();
        }
    }
}

} // namespace
