#include "Evaluation/DemoEvaluations.h"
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
            app.keepsSettingsWindow = true;
            app.start(arguments);
            picturePage(QString("%1_%2").arg(data, appearance));
            app.stop();
        }
    }
}

/// The traces go through the Advanced section's scorecard panel and the desktop's save dialog, by mouse and keys.
TEST(DataPageJourney, ExportsTheFineTuningDatasetWhereTheUserSaves) {
    RunningApp app;
    app.keepsSettingsWindow = true;
    app.start({"--mock"}); // Scorecards and traces to export.
    ASSERT_TRUE(Desktop::shows(settingsWindow));
    const QPoint window = Desktop::geometry(settingsWindow).topLeft();
    Desktop::click(window + QPoint(684, 148)); // The navigation menu,
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "App Permissions"));
    Desktop::click(window + QPoint(677, 278)); // its last section,
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "Export Fine-Tuning Dataset"));
    Desktop::click(window + QPoint(615, 267)); // and the export button at the top of it.
    const QString dialog = "Export Fine-Tuning Dataset (.jsonl)";
    ASSERT_TRUE(Desktop::hasKeyboard(dialog));
    Desktop::screenshot("journey_export_dialog");

    const QString chosen = Sandbox::path("Desktop/velmora_traces.jsonl");
    QDir().mkpath(Sandbox::path("Desktop"));
    Desktop::press("ctrl+a");
    Desktop::type(chosen);
    Desktop::press("Return");
    ASSERT_TRUE(Desktop::hides(dialog));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(chosen); }));
    const QList<QByteArray> lines = Sandbox::read(chosen).trimmed().split('\n');
    EXPECT_EQ(lines.size(), DemoEvaluations::defaultBaselineTraces().size());
    for (const QByteArray& line : lines)
        EXPECT_TRUE(QJsonDocument::fromJson(line).object().contains("messages")) << line.toStdString();
    EXPECT_TRUE(Desktop::showsText(settingsWindow, "velmora_traces"));
    Desktop::screenshot("journey_export_done", settingsWindow);
    app.stop();
}

} // namespace
