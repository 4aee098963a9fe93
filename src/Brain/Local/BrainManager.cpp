/*
 * Decides which brain answers a request and describes that choice to the user. Requests and
 * prewarming both go through answeringLocalTier, which takes an installed local tier when a local
 * brain is selected; without one, a request goes to the cloud service. The status texts are worked
 * out afresh from the settings, the model store and the engine at each call, so the manager keeps
 * no state of its own and signals when one of these sources changes. The services are held by
 * reference and must outlive it.
 */
#include "Brain/Local/BrainManager.h"

#include "Brain/Local/HardwareProfile.h"
#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/Local/ModelStore.h"
#include "Brain/Router/CloudLLMRouterService.h"
#include "Core/SemanticVersion.h"
#include "Settings/AppSettings.h"
#include "Support/ProcessInstance.h"

BrainManager::BrainManager(AppSettings& settings, const ModelStore& store, LocalLLMService& local,
                           CloudLLMRouterService& cloud, const ModelRegistryAndUpdateService& registry)
    : m_settings(settings), m_store(store), m_local(local), m_cloud(cloud), m_registry(registry) {
    // Nothing is cached, so each source that the status is worked out from has to be passed on as
    // a change.
    connect(&settings, &AppSettings::selectedBrainChanged, this, &BrainManager::statusChanged);
    connect(&settings, &AppSettings::keysChanged, this, &BrainManager::statusChanged);
    connect(&local, &LocalLLMService::engineStateChanged, this, &BrainManager::statusChanged);
    connect(&registry, &ModelRegistryAndUpdateService::versionsChanged, this, &BrainManager::statusChanged);
    connect(&store, &ModelStore::stateChanged, this, [this](BrainTier tier) {
        if (tier != m_settings.selectedBrain())
            return;
        // A tier that stands in may be in the middle of a reply; the next request makes the switch.
        if (m_store.isReady(tier) && m_settings.keepBrainWarm() && m_local.tier() == tier)
            m_local.prewarm();
        Q_EMIT statusChanged();
    });
    // Lets the cloud service reach the local brain, but only while its engine is ready, so asking
    // never wakes it. The function holds a reference to `local` and is asked anew each time.
    cloud.setWarmBrainProvider([&local]() -> std::optional<CloudLLMRouterService::WarmBrain> {
        if (local.engineState().kind != EngineState::Kind::ready)
            return std::nullopt;
        return CloudLLMRouterService::WarmBrain{&local, local.tier()};
    });
}

BrainManager::~BrainManager() {
    // Takes back the function that the constructor handed over, so that the cloud service does not
    // keep a reference to `local` beyond this object's life.
    m_cloud.setWarmBrainProvider({});
}

BrainManager& BrainManager::shared() {
    static auto& instance =
        makeProcessInstance<BrainManager>(AppSettings::shared(), ModelStore::shared(), LocalLLMService::shared(),
                                          CloudLLMRouterService::shared(), ModelRegistryAndUpdateService::shared());
    return instance;
}

void BrainManager::select(BrainTier tier) {
    // A local tier may be selected before it is downloaded, since another brain can stand in for
    // it; a cloud tier must be configured first.
    if (tier == m_settings.selectedBrain() || (!isLocal(tier) && !canAnswer(tier)))
        return;
    m_settings.setSelectedBrain(tier);
    if (isLocal(tier)) {
        m_local.setTier(tier);
        m_local.prewarm();
    } else {
        // A cloud brain needs no local server, so its process is told to end and its memory
        // becomes free.
        m_local.server().stop();
    }
}

BrainTier BrainManager::bestFallbackLocalTier() const {
    // Tovan is preferred when both are installed. With neither, the result is a tier still to be
    // downloaded: Tovan on 16 GB, Nimbel on 8 GB.
    for (const BrainTier tier : {BrainTier::tovan, BrainTier::nimbel}) {
        if (m_store.isReady(tier))
            return tier;
    }
    return HardwareProfile::current().recommendedTier();
}

QString BrainManager::statusLine() const {
    const BrainTier tier = m_settings.selectedBrain();
    const QString name = displayName(tier) + ' ' + SemanticVersion::display(m_registry.versionString(tier));
    const QString state = obstacle(tier);
    if (const auto other = standIn())
        return name + " · " + state + " · " + other->name + " answers meanwhile";
    return state.isEmpty() ? name : name + " · " + state;
}

std::optional<AssistantBrain::StandIn> BrainManager::standIn() const {
    const BrainTier selected = m_settings.selectedBrain();
    if (!isLocal(selected) || canAnswer(selected))
        return std::nullopt;
    // Follows the same order as respond, a local tier before the cloud, so that the brain named
    // here is the one that answers.
    const auto local = answeringLocalTier();
    const auto name = local ? std::optional(displayName(*local)) : cloudStandInName();
    if (!name)
        return std::nullopt;
    const ModelState state = m_store.state(selected);
    QString why = "is not downloaded";
    // The cast cuts off the fraction: 0.999 shows as 99%, and 100% appears only at 1.
    if (state.kind == ModelState::Kind::downloading)
        why = QString("is still downloading (%1%)").arg(static_cast<int>(state.fraction * 100));
    else if (state.kind == ModelState::Kind::verifying)
        why = "is still being checked";
    else if (state.kind == ModelState::Kind::failed)
        why = "could not be downloaded";
    return StandIn{*name, displayName(selected) + ' ' + why + ", so " + *name + " answers in its place."};
}

/// The cloud brain that will answer, named by the service that it asks first.
std::optional<QString> BrainManager::cloudStandInName() const {
    const QString quillo = displayName(BrainTier::quillo);
    // Keys of nothing but white space count as missing. The router comes last, and counts only
    // when its settings are complete.
    if (!m_settings.activeAnthropicKey().trimmed().isEmpty())
        return "Claude (" + quillo + ")";
    if (!m_settings.activeGeminiKey().trimmed().isEmpty())
        return "Gemini (" + quillo + ")";
    return m_settings.hasCompleteRouter() ? std::optional(quillo) : std::nullopt;
}

// An empty text means that nothing stands in the way. For a local tier the files are looked at
// first, and the engine only once they are ready.
QString BrainManager::obstacle(BrainTier tier) const {
    if (!isLocal(tier))
        return canAnswer(tier) ? "" : "Not set up";
    switch (const ModelState state = m_store.state(tier); state.kind) {
    case ModelState::Kind::notInstalled: return "Not downloaded";
    case ModelState::Kind::downloading: return QString("Downloading %1%").arg(static_cast<int>(state.fraction * 100));
    case ModelState::Kind::verifying: return "Verifying";
    case ModelState::Kind::failed: return "Download failed";
    case ModelState::Kind::ready: break;
    }
    // The engine's state belongs to the tier that the local service is set to. Any other tier
    // counts as asleep, which is no obstacle.
    const auto engine = m_local.tier() == tier ? m_local.engineState().kind : EngineState::Kind::asleep;
    if (engine == EngineState::Kind::waking)
        return "Waking up";
    return engine == EngineState::Kind::failed ? "Needs attention" : "";
}

Stream<BrainEvent> BrainManager::respond(BrainRequest request) {
    const auto tier = answeringLocalTier();
    // Empty both when a cloud tier is selected and when no local tier is installed; the cloud
    // service takes the request in either case.
    if (!tier)
        return m_cloud.respond(std::move(request));
    // The tier is set before the request is handed on, as the service may still be set to another
    // one.
    m_local.setTier(*tier);
    return m_local.respond(std::move(request));
}

bool BrainManager::isAvailable() const {
    return canAnswer(m_settings.selectedBrain());
}

void BrainManager::prewarm() {
    if (const auto tier = answeringLocalTier()) {
        m_local.setTier(*tier);
        m_local.prewarm();
    }
}

void BrainManager::shutDown() {
    // Blocks until the process has ended: it gets a short grace to quit by itself and is then
    // killed.
    m_local.server().terminateNow();
}

bool BrainManager::canAnswer(BrainTier tier) const {
    // For a local tier only the installed files count. An engine that is asleep or has failed does
    // not change the result.
    if (isLocal(tier))
        return m_store.isReady(tier);
    return tier == BrainTier::skerra ? m_settings.isSkerraAvailable() : m_settings.isQuilloConfigured();
}

std::optional<BrainTier> BrainManager::answeringLocalTier() const {
    const BrainTier selected = m_settings.selectedBrain();
    if (!isLocal(selected))
        return std::nullopt;
    // The selected tier comes first, then Tovan, Nimbel and last Orvenn, the largest. The selected
    // one appears twice in the list, which changes nothing, as the first ready tier wins.
    for (const BrainTier tier : {selected, BrainTier::tovan, BrainTier::nimbel, BrainTier::orvenn}) {
        if (m_store.isReady(tier))
            return tier;
    }
    return std::nullopt;
}
