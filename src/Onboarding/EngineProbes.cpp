/*
 * Builds the short status lines of the first-run check and the closing verdict.
 * machineEngineSteps() hands out one closure per check, and nothing is measured until a closure is
 * run. Processor, memory and disk are read at once and wrapped in a finished task, while brain,
 * ears and voice await a shared service. The brain check refreshes the shared ModelServerCheck,
 * whose stored result machineVerdict() later reads without waiting, so the verdict belongs after
 * that step.
 */
#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/MemoryTelemetry.h"
#include "Brain/Local/ModelServerCheck.h"
#include "Brain/Local/ModelStore.h"
#include "Brain/Local/SpeechModels.h"
#include "Core/ByteFormat.h"
#include "Ears/SpeechListener.h"
#include "Mouth/TTSService.h"
#include "Onboarding/EngineBootstrapper.h"
#include "Platform/Machine/Machine.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Settings/ServiceAddresses.h"

// Each probe gives one short line: what is there, or what is missing and how to get it. A failure's own message
// already names what is missing ("No microphone: …"), so it stands alone.

namespace {

// Lets a value that is already known fit the task type that the steps share with the real
// coroutines. The parameter is taken by value so that the coroutine frame owns it.
QCoro::Task<QString> now(QString value) {
    co_return value;
}

QString processorLine(const HardwareProfile& hardware) {
    const QString cores = hardware.cores == 1 ? "1 core" : QString::number(hardware.cores) + " cores";
    return (hardware.chip.isEmpty() ? "Unknown processor" : hardware.chip) + " · " + cores;
}

QString memoryLine(const HardwareProfile& hardware) {
    QString line = QString::number(hardware.memoryGB) + " GB";
    if (const auto available = Machine::availableMemoryBytes())
        line += ", " + ByteFormat::disk(*available) + " free";
    // The last entry is the one named, so this line depends on the order in which runnableTiers()
    // lists them.
    const QList<BrainTier> runnable = hardware.runnableTiers();
    if (runnable.isEmpty())
        return line + " · too little for a local brain";
    return line + " · runs " + displayName(runnable.last());
}

QString diskLine(const HardwareProfile& hardware) {
    const auto free = MemoryTelemetry::freeDiskBytes();
    if (!free)
        return "Free space unknown";
    const BrainTier tier = hardware.recommendedTier();
    const qint64 needed = BrainCatalog::spec(tier).downloadBytes();
    // Exactly enough space counts as enough. The comparison uses the full download of the
    // recommended tier, whether or not a brain is already installed.
    if (*free < needed)
        return ByteFormat::disk(*free) + " free · " + displayName(tier) + " needs " + ByteFormat::disk(needed);
    return ByteFormat::disk(*free) + " free for the brains";
}

std::optional<BrainTier> installedTier() {
    // The order is a preference: the first ready tier wins, so with both tovan and nimbel ready
    // the answer is tovan.
    for (const BrainTier tier : {BrainTier::orvenn, BrainTier::tovan, BrainTier::nimbel}) {
        if (ModelStore::shared().isReady(tier))
            return tier;
    }
    return std::nullopt;
}

// The profile is taken by value because the coroutine still reads it after the co_await.
QCoro::Task<QString> brainLine(HardwareProfile hardware) {
    ModelServerCheck& check = ModelServerCheck::shared();
    const auto version = co_await check.refresh();
    // Only the first word of the version is shown, so "b12 (abc)" would give "llama-server b12".
    const QString server = version ? "llama-server " + version->section(' ', 0, 0) : check.problemLine();
    if (const auto tier = installedTier())
        co_return version ? server + " · " + displayName(*tier) + " installed" : server;
    co_return server + " · no brain yet, " + displayName(hardware.recommendedTier()) + " to download";
}

QCoro::Task<QString> earsLine() {
    const auto heard = co_await SpeechListener::shared().probe();
    if (!heard)
        co_return heard.error().message;
    // A configured server address takes precedence: the local model's state is then left out of
    // the line.
    const auto server = ServiceAddresses::shared().root(Service::whisper);
    const auto status = SpeechModelStore::shared().recognizerStatus(WhisperEngine::locate({}).has_value(), server);
    if (server)
        co_return "Whisper server · microphone found";
    const QString title = SpeechModelStore::shared().recognizer().title;
    if (status.tone == "good")
        co_return title + " · microphone found";
    if (SpeechModelStore::shared().brokenReason(SpeechModelStore::shared().recognizer().id))
        co_return "PocketSphinx · " + title + " is broken";
    co_return "PocketSphinx until " + title + " is here";
}

QCoro::Task<QString> voiceLine() {
    const auto voice = co_await TTSService::shared().probe();
    if (!voice)
        co_return voice.error().message;
    const SpeechModelSpec& piper = SpeechModelCatalog::defaultVoice();
    if (SpeechModelStore::shared().isReady(piper.id))
        co_return *voice + " · speaker ready";
    if (SpeechModelStore::shared().brokenReason(piper.id))
        co_return *voice + " · " + piper.title + " is broken";
    co_return *voice + " until " + piper.title + " is here";
}

} // namespace

// The closures copy the profile, since they may run after the caller's reference has ended.
QList<EngineStep> machineEngineSteps(const HardwareProfile& hardware) {
    return {
        {"chip", "Reading the processor…", [hardware] { return now(processorLine(hardware)); }},
        {"memory", "Measuring memory…", [hardware] { return now(memoryLine(hardware)); }},
        {"disk", "Checking storage…", [hardware] { return now(diskLine(hardware)); }},
        {"brain", "Looking for the model server…", [hardware] { return brainLine(hardware); }},
        {"ears", "Testing the microphone and recognizer…", [] { return earsLine(); }, true},
        {"voice", "Warming up the voice…", [] { return voiceLine(); }, true},
    };
}

QString machineVerdict() {
    // Tested twice: there may be no result yet, or a result without a server. Both read as a
    // missing server.
    const auto& server = ModelServerCheck::shared().result();
    if (!server || !*server)
        return installedTier() ? "Local brains need llama-server" : "Local brains need llama-server and a brain";
    return installedTier() ? "Ready on this Mac" : "Almost ready: download a brain next";
}
