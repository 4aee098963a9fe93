#pragma once

#include "Brain/Local/HardwareProfile.h"
#include "Onboarding/SpeechModelsSetup.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QSet>
#include <QUuid>
#include <QVariantList>
#include <qcoro/qcorotask.h>

#include <functional>

/// One finished check: "memory" and what was found.
struct EngineLine {
    QUuid id;
    QString key;
    QString value;

    bool operator==(const EngineLine&) const = default;
};

/// One check of the engine: what the wizard says while it runs, and the probe that gives its line.
struct EngineStep {
    QString key;
    QString headline;
    std::function<QCoro::Task<QString>()> probe;
    /// What it finds changes as the speech models come, go or break, so it is probed again then.
    bool followsSpeechModels = false;
};

/// The first-run check of what this computer can run: processor, memory, disk, model server, hearing and voice. Each
/// line says what is there, or what is missing.
class EngineBootstrapper : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(double, progress, setProgress, 0)
    OBSERVABLE_READONLY(QString, headline, setHeadline, "Calibrating for this Mac…")
    OBSERVABLE_READONLY(bool, isFinished, setFinished, false)
    Q_PROPERTY(QString readout READ readout CONSTANT)
    /// Getting the recognizer's model and the system voice, part of getting ready; none in a check without them.
    Q_PROPERTY(SpeechModelsSetup* speechModels READ speechModels CONSTANT)

public:
    static constexpr std::chrono::milliseconds standardPause{260};

    /// `verdict` gives the closing headline once every step has run.
    EngineBootstrapper(HardwareProfile hardware, QList<EngineStep> steps,
                       std::chrono::milliseconds pause = standardPause, std::function<QString()> verdict = {});

    /// With the real probes of this computer; no pauses while screenshots are rendered.
    static std::unique_ptr<EngineBootstrapper> forThisMachine();

    const HardwareProfile& hardware() const { return m_hardware; }
    SpeechModelsSetup* speechModels() const { return m_speechModels.get(); }
    /// The lines of the steps that follow the speech models are probed again whenever one of them settles.
    void setSpeechModels(std::unique_ptr<SpeechModelsSetup> setup);
    QString readout() const { return m_hardware.readout(); }

    /// Oldest first.
    const QList<EngineLine>& lines() const { return m_lines; }

    /// Runs the checks once; later calls return at once. A probe and the pause after its headline run together.
    QCoro::Task<> run();
    Q_INVOKABLE void start() { run(); }

    /// Probes again the steps of these keys, each line keeping its id; a step whose line is still to come is probed
    /// again once it has come, as its first probe may have begun too early. A probe overtaken by a newer one of its
    /// step is dropped.
    QCoro::Task<> refresh(QStringList keys);

Q_SIGNALS:
    void linesChanged();

private:
    HardwareProfile m_hardware;
    QList<EngineStep> m_steps;
    std::chrono::milliseconds m_pause;
    std::function<QString()> m_verdict;
    QList<EngineLine> m_lines;
    QHash<QString, int> m_probeRounds; ///< By step: how often it was probed again, so that a late line is dropped.
    QSet<QString> m_refreshesDue;      ///< Steps asked to probe again before their line came.
    std::unique_ptr<SpeechModelsSetup> m_speechModels;
    bool m_started = false;
    StopScope m_lifetime;
};

/// The six probes of this computer, in the order in which they run.
QList<EngineStep> machineEngineSteps(const HardwareProfile& hardware);

/// "Ready on this Mac" only once a local brain's weights are checked and its server runs; otherwise what is missing.
QString machineVerdict();
