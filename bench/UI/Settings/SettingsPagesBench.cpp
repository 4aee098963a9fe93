/*
 * Times three settings pages from the making of their model to their first frame, on a desktop
 * with 500 added apps. The fixture installs the apps and owns the services that the models need. A
 * shared helper takes a view's name and a function that makes its model, so every page is measured
 * in the same way.
 */
#include "Bench.h"
#include "Brain/Local/SpeechModels.h"
#include "Core/Confirmer.h"
#include "Input/FakeShortcut.h"
#include "Mouth/TTSService.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/TestSettings.h"
#include "Tools/Apps/AppRig.h"
#include "UI/Host/Views.h"
#include "UI/Settings/AdvancedSettingsModel.h"
#include "UI/Settings/AppPermissionsModel.h"
#include "UI/Settings/SpeechModelRow.h"
#include "UI/Settings/VoiceSettingsModel.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <mutex>

namespace {

using Bench::elapsed;
using Bench::median;

/// A desktop with 500 applications, a tenth of them allowed.
struct ManyApps : testing::Test, TestSettings {
    ManyApps() {
        // The number is padded to three digits, so 7 gives App007. The loop that allows apps must
        // pad in the same way, or its ids would match none of these.
        for (int number = 0; number < 500; ++number)
            apps.installed.entries.append({.id = QString("org.example.App%1").arg(number, 3, 10, QChar('0')),
                                           .name = QString("Example App %1").arg(number),
                                           .categories = {number % 2 ? "Office" : "Development"}});
        // Comes after the entries are in place, so that the scan can find them.
        apps.permissions.refreshInstalledMacApps();
        // Steps of ten allow 50 of the 500.
        for (int number = 0; number < 500; number += 10)
            apps.permissions.setBundleAllowed(true, QString("org.example.App%1").arg(number, 3, 10, QChar('0')));
    }

    /// The median time from making the page's model to its first frame on screen, the rescan of the apps included.
    double timeToFirstFrame(const QString& view, const std::function<std::unique_ptr<QObject>()>& makeModel) {
        QQuickWindow window;
        window.resize(780, 540);
        window.show();
        EXPECT_TRUE(waitUntil([&] { return window.isExposed(); }));
        QList<double> times;
        for (int run = 0; run < Bench::runs(9); ++run) {
            QElapsedTimer clock;
            // Written on the render thread and empty until the first frame, so later frames leave
            // the time alone.
            std::optional<double> swapped;
            std::mutex guard;
            QEventLoop loop;
            const auto watch = QObject::connect(
                &window, &QQuickWindow::frameSwapped, &loop,
                [&] {
                    const std::scoped_lock lock(guard);
                    if (!swapped)
                        swapped = elapsed(clock);
                    // The callback runs on the render thread, so the quit is posted to the loop's
                    // own thread. If the frame comes before the loop starts, the quit waits in the
                    // queue.
                    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
                },
                Qt::DirectConnection);
            clock.start();
            auto model = makeModel();
            // Called by name, since the helper knows the model only as a QObject. It belongs to
            // the measured time.
            QMetaObject::invokeMethod(model.get(), "pageShown");
            auto item = Views::create<QQuickItem>(view, {{"model", QVariant::fromValue(model.get())}});
            EXPECT_NE(item, nullptr);
            item->setParentItem(window.contentItem());
            item->setSize(window.size());
            loop.exec();
            // The callback refers to variables local to this run, so it is cut off before they go
            // out of scope.
            QObject::disconnect(watch);
            // Never empty here: only the callback ends the loop, and it sets the time before
            // posting the quit.
            times.append(*swapped);
            // The item goes before the model that it points to.
            item.reset();
            model.reset();
            runEventLoop(200ms);
        }
        return median(times);
    }

    // The services live in the fixture and not in the runs, so making them is no part of a page's
    // time.
    AppRig apps;
    TTSService tts{settings, http, addresses, std::make_shared<StandInAudio>()};
    TestHotKeys hotKeys{defaults};
    SpeechModelStore speechModels{settings, Confirmer::shared(), http, addresses, {}};
};

TEST_F(ManyApps, EachPageToPaintedFrame) {
    const double permissions = timeToFirstFrame("Settings/AppPermissionsView", [&] {
        return std::make_unique<AppPermissionsModel>(settings, apps.permissions, apps.controller, apps.windows);
    });
    // The 500 added above and 13 others. A scan that missed apps would make the page look faster
    // than it is.
    EXPECT_EQ(apps.permissions.discoveredMacApps().size(), 513);
    Bench::report({.what = "App Permissions page to painted frame, 500 apps installed",
                   .value = permissions,
                   .goal = "under 100 ms"});

    const double voice = timeToFirstFrame("Settings/VoiceSettingsView", [&] {
        return std::make_unique<VoiceSettingsModel>(settings, tts,
                                                    SpeechModelRow::recognizer(speechModels, addresses, settings),
                                                    SpeechModelRow::voice(speechModels));
    });
    Bench::report({.what = "Voice & Audio page to painted frame", .value = voice, .goal = "under 100 ms"});

    const double advanced = timeToFirstFrame("Settings/AdvancedSettingsView", [&] {
        // The speech service lends its own part here, so this page and the voice page share one
        // instance.
        return std::make_unique<AdvancedSettingsModel>(
            AdvancedSettingsModel::Services{settings, keychain, config, tts.fish(), hotKeys.manager});
    });
    Bench::report({.what = "Advanced page to painted frame", .value = advanced, .goal = "under 100 ms"});
}

} // namespace
