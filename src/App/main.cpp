/*
 * Starts the program in stages, several of which can end it with an exit status: a command-line
 * answer, a missing desktop session, a developer mode, or a claim that another instance holds.
 * Only then is the AppDelegate made, connected to the instance's signals and launched, and the
 * event loop runs until the program quits.
 */
#include "App/AppDelegate.h"
#include "App/DeveloperModes/DeveloperModes.h"
#include "Core/LaunchFlags.h"
#include "Platform/Deployment/Deployment.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Session/SingleInstance.h"
#include "Platform/Session/TerminationSignals.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Log.h"
#include "Support/Process.h"
#include "UI/Host/Views.h"

#include <QApplication>

#include <cstdio>

namespace {

/// Answers `--version`, `--help` and an argument it does not know before anything is made, as a script expects.
std::optional<int> answerRequest(const QStringList& arguments) {
    const auto request = LaunchFlags::request(arguments);
    if (!request) {
        // A refusal goes to stderr with status 2, the version and the help to stdout with 0, so
        // that a script can tell them apart.
        const QString refusal = "Velmora: unknown option '" + request.error() +
                                "'\nUsage: Velmora [OPTION…]\nRun 'Velmora --help' for the options.\n";
        std::fputs(refusal.toLocal8Bit().constData(), stderr);
        return 2;
    }
    switch (*request) {
    case LaunchFlags::Request::run: return std::nullopt;
    case LaunchFlags::Request::printVersion:
        std::fputs(("Velmora " + Deployment::shared().version() + '\n').toLocal8Bit().constData(), stdout);
        return 0;
    case LaunchFlags::Request::printHelp: std::fputs(LaunchFlags::help().toLocal8Bit().constData(), stdout); return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments(argv, argv + argc);
    if (const auto status = answerRequest(arguments))
        return *status;
    Log::install();
    Process::withholdFromChildren(SupabaseConfig::secretVariables());
    DeveloperModes::prepareProcess(arguments);
    // Has to come before QApplication, whose constructor aborts the process when no platform
    // plugin can start. A platform named in QT_QPA_PLATFORM, such as offscreen, may need no
    // display and passes.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Velmora needs a desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is set; "
                   "to try it on a virtual one, run it under xvfb-run.\n",
                   stderr);
        return 1;
    }

    // Wayland lets no window place itself or stay on top, so the windows go through XWayland where there is one.
    const bool prefersX11 = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY");
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that and can go right after. A platform that the user named is left alone.
    if (prefersX11)
        qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    if (prefersX11)
        qunsetenv("QT_QPA_PLATFORM"); // The apps that we open choose for themselves.

    QApplication::setApplicationName("Velmora");
    QApplication::setApplicationVersion(Deployment::shared().version());
    QApplication::setDesktopFileName("com.velmora.VelmoraBot");
    // Closing the last window must not end the program, which lives on behind its status item; the
    // menu's quit calls exit() instead.
    QApplication::setQuitOnLastWindowClosed(false);
    if (const auto status = DeveloperModes::runIfRequested(arguments))
        return *status;

    const auto& flags = LaunchFlags::current();
    SingleInstance instance;
    if (!instance.claim(flags.toggleListening ? SingleInstance::Request::toggleListening
                                              : SingleInstance::Request::reopen))
        return 0;
    Folders::makeOwnPrivate();
    const auto graphics = Views::chooseRenderer();
    TerminationSignals::quitOnSignal();

    AppDelegate delegate(flags); // It makes no window yet.
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate, &AppDelegate::reopen);
    QObject::connect(&instance, &SingleInstance::toggleListeningRequested, &delegate, &AppDelegate::toggleListening);
    // The delegate is made while the choice of renderer may still be going on; it has to be over
    // before launch() can make a window.
    graphics.wait();
    delegate.launch();
    return QApplication::exec();
}
