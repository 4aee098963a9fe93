#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"
#include "Tools/Navigator/LaptopNavigationReport.h"

#include <QObject>
#include <qcoro/qcorotask.h>

class DesktopWindows;
class MacAppControllerService;
struct DesktopSurvey;

/// Answers "what's going on on my laptop?" from what is really open. It only reads, and asks for no permission.
class QuilloLaptopNavigatorService : public QObject {
    Q_OBJECT
    /// Of the run that finished last.
    OBSERVABLE_READONLY(std::optional<LaptopNavigationReport>, lastReport, setLastReport)
    OBSERVABLE_READONLY(bool, isScanning, setScanning, false)

public:
    QuilloLaptopNavigatorService(MacAppControllerService& apps, const DesktopWindows& windows)
        : m_apps(apps), m_windows(windows) {}
    static QuilloLaptopNavigatorService& shared();

    static bool shouldNavigateLaptop(const QString& request);
    static FocusArea classifyFocus(const QString& request);

    /// Runs all probes at once. It never fails, and finishes even when its caller has lost interest. Nothing is kept
    /// between runs, so the quota is fresh with or without `forceQuotaRefresh`.
    QCoro::Task<LaptopNavigationReport> navigateAndInspect(QString request, bool forceQuotaRefresh = false);

    /// Raises the app; one that is not running is opened through the permission gate.
    QCoro::Task<> jumpToApp(QString name);

private:
    QCoro::Task<DesktopSurvey> surveyDesktop();

    MacAppControllerService& m_apps;
    const DesktopWindows& m_windows;
    int m_runCount = 0;
    StopScope m_lifetime;
};
