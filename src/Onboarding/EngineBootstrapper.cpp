/*
 * Runs a list of probes one after another and turns each answer into a line, then closes with a
 * verdict. Lines can be probed again later, also while the first run is still going; a set of due
 * keys and a round number for each step keep the two from getting in each other's way.
 */
#include "Onboarding/EngineBootstrapper.h"

#include "Core/LaunchFlags.h"
#include "Support/Async.h"
#include "Support/Log.h"

#include <QElapsedTimer>

LOG_CATEGORY(lcOnboarding, "onboarding")

EngineBootstrapper::EngineBootstrapper(HardwareProfile hardware, QList<EngineStep> steps,
                                       std::chrono::milliseconds pause, std::function<QString()> verdict)
    : m_hardware(std::move(hardware)), m_steps(std::move(steps)), m_pause(pause), m_verdict(std::move(verdict)) {}

std::unique_ptr<EngineBootstrapper> EngineBootstrapper::forThisMachine() {
    HardwareProfile hardware = HardwareProfile::current();
    // Has to read the profile before it is moved into the new object below.
    auto steps = machineEngineSteps(hardware);
    const auto pause = LaunchFlags::current().isSnapshot() ? std::chrono::milliseconds(0) : standardPause;
    auto check = std::make_unique<EngineBootstrapper>(std::move(hardware), std::move(steps), pause, machineVerdict);
    check->setSpeechModels(std::make_unique<SpeechModelsSetup>(SpeechModelStore::shared()));
    return check;
}

void EngineBootstrapper::setSpeechModels(std::unique_ptr<SpeechModelsSetup> setup) {
    m_speechModels = std::move(setup);
    if (!m_speechModels)
        return;
    QStringList keys;
    for (const EngineStep& step : std::as_const(m_steps)) {
        if (step.followsSpeechModels)
            keys << step.key;
    }
    // Queued, so that the engines have taken up the model before they are probed.
    connect(
        m_speechModels.get(), &SpeechModelsSetup::settled, this, [this, keys] { refresh(keys); }, Qt::QueuedConnection);
}

QCoro::Task<> EngineBootstrapper::refresh(QStringList keys) {
    const auto stop = m_lifetime.token();
    for (const QString& key : std::as_const(keys)) {
        const auto step = std::ranges::find(std::as_const(m_steps), key, &EngineStep::key);
        if (step == m_steps.cend())
            continue;
        // There is no line to update yet, so run() is left to start this refresh once it has added
        // one.
        if (std::ranges::none_of(m_lines, [&key](const auto& line) { return line.key == key; })) {
            m_refreshesDue.insert(key);
            continue;
        }
        // If a second refresh of a step starts while the first still waits, the step's round is 2,
        // and the first, holding 1, drops its answer even if it arrives last.
        const int round = ++m_probeRounds[key];
        QString value = co_await step->probe();
        if (stop.stop_requested())
            co_return;
        if (round != m_probeRounds.value(key))
            continue;
        for (EngineLine& line : m_lines) {
            if (line.key == key && line.value != value) {
                line.value = value;
                Q_EMIT linesChanged();
            }
        }
    }
}

QCoro::Task<> EngineBootstrapper::run() {
    if (m_started)
        co_return;
    // Set before the first wait, so that a second call cannot start the checks again.
    m_started = true;
    const auto stop = m_lifetime.token();
    QElapsedTimer clock;
    clock.start();
    const auto total = static_cast<double>(m_steps.size());
    // The copy keeps the probe functions alive across the waits, as a coroutine lambda reads its
    // captures from its function object.
    for (const EngineStep& step : QList(m_steps)) {
        setHeadline(step.headline);
        // Started before the pause, so the step takes the longer of the two: with a pause of 260
        // ms, a probe of 100 ms takes 260 and one of 400 takes 400.
        auto probing = step.probe();
        if (!co_await Async::sleep(m_pause, stop))
            co_return;
        QString value = co_await std::move(probing);
        if (stop.stop_requested())
            co_return;
        m_lines.append({QUuid::createUuid(), step.key, std::move(value)});
        Q_EMIT linesChanged();
        setProgress(m_lines.size() / total);
        // Only after the line was added, or refresh() would just put the key back among those due.
        // It is not awaited, so the next step need not wait for it.
        if (m_refreshesDue.remove(step.key))
            refresh({step.key});
    }
    if (!co_await Async::sleep(m_pause, stop))
        co_return;
    // Set before the finished flag, so that whoever reacts to the flag finds the closing headline
    // in place.
    setHeadline(m_verdict ? m_verdict() : QString("Ready on this Mac"));
    setFinished(true);
    qCInfo(lcOnboarding).noquote() << "The engine check took" << clock.elapsed() << "ms.";
}
