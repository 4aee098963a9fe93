/*
 * Turns the state of one brain tier into the texts, flags and lists that its card shows, and
 * passes the card's actions on to the services. Almost nothing is stored here: the getters read
 * the services afresh, and changes in the settings, store, registry, router and server all end in
 * the one signal changed(), after which the page reads again. A download first asks for the model
 * server, and the answer stays in m_wasRefused, from which control() and controlText() explain a
 * refusal.
 */
#include "UI/Settings/BrainCardModel.h"

#include "Brain/Local/BrainManager.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/Local/ModelServerCheck.h"
#include "Brain/Local/ModelStore.h"
#include "Brain/Router/CloudLLMRouterService.h"
#include "Core/ByteFormat.h"
#include "Core/SemanticVersion.h"
#include "Settings/AppSettings.h"

#include <cmath>

namespace {

enum class Fit { optimal, workable, insufficient, notApplicable };

// Rates a tier by whole gigabytes, with inclusive bounds: at 24 GB nimbel is workable, tovan
// optimal and orvenn workable, and orvenn becomes optimal at 32. The tiers skerra and quillo leave
// the switch as notApplicable, so they never count as optimal.
Fit fit(const BrainSpec& spec, int memoryGB) {
    switch (spec.tier) {
    case BrainTier::nimbel: return memoryGB <= 15 ? Fit::optimal : Fit::workable;
    case BrainTier::tovan: return memoryGB >= 16 ? Fit::optimal : Fit::insufficient;
    case BrainTier::orvenn: return memoryGB >= 32 ? Fit::optimal : memoryGB >= 24 ? Fit::workable : Fit::insufficient;
    case BrainTier::skerra:
    case BrainTier::quillo: break;
    }
    return Fit::notApplicable;
}

QString downloadText(const ModelState& state) {
    // NaN and infinity must be gone before the cast below, as converting them to int is undefined.
    const double fraction = std::isfinite(state.fraction) ? std::clamp(state.fraction, 0.0, 1.0) : 0;
    // The cast cuts off instead of rounding: 0.999 shows as 99%, so 100% appears only at a full
    // 1.0.
    QString text = QString::number(static_cast<int>(fraction * 100)) + '%';
    if (state.bytesPerSecond > 0)
        text += " · " + ByteFormat::rate(state.bytesPerSecond);
    return text;
}

} // namespace

BrainCardModel::BrainCardModel(const BrainSpec& spec, int memoryGB, Services services, QObject* parent)
    : QObject(parent), m_spec(spec), m_memoryGB(memoryGB), m_services(services) {
    // The store's signal names a tier, and this card ignores the progress of the others.
    connect(&services.store, &ModelStore::stateChanged, this, [this](BrainTier tier) {
        if (tier == m_spec.tier)
            Q_EMIT changed();
    });
    connect(&services.settings, &AppSettings::selectedBrainChanged, this, &BrainCardModel::changed);
    connect(&services.settings, &AppSettings::keysChanged, this, &BrainCardModel::changed);
    connect(&services.settings, &AppSettings::selectedQuilloConfigIDChanged, this, &BrainCardModel::changed);
    connect(&services.registry, &ModelRegistryAndUpdateService::versionsChanged, this, &BrainCardModel::changed);
    connect(&services.router, &CloudLLMRouterService::remoteConfigsChanged, this, &BrainCardModel::changed);
    connect(&services.server, &ModelServerCheck::changed, this, &BrainCardModel::changed);
}

QString BrainCardModel::title() const {
    return m_spec.tier == BrainTier::quillo ? displayName(m_spec.tier) + " (Vextor)" : displayName(m_spec.tier);
}

QString BrainCardModel::version() const {
    return SemanticVersion::display(m_services.registry.versionString(m_spec.tier));
}

bool BrainCardModel::isSelected() const {
    return m_services.settings.selectedBrain() == m_spec.tier;
}

QString BrainCardModel::fitText() const {
    if (isOptimalFit())
        return "Optimal for this Mac";
    return m_spec.cautionText(m_memoryGB).value_or(QString());
}

bool BrainCardModel::isOptimalFit() const {
    return fit(m_spec, m_memoryGB) == Fit::optimal;
}

QString BrainCardModel::control() const {
    if (!isLocal())
        return "cloud";
    const ModelState::Kind kind = m_services.store.state(m_spec.tier).kind;
    // A missing server hides "ready", but a download that is running, being verified or failed
    // keeps its own state. Weights not installed show "get" until a press of it was refused, and
    // "noServer" after that.
    if (isServerMissing() &&
        (kind == ModelState::Kind::ready || (kind == ModelState::Kind::notInstalled && m_wasRefused)))
        return "noServer";
    return kind == ModelState::Kind::notInstalled ? QString("get") : rawValue(kind);
}

bool BrainCardModel::isServerMissing() const {
    return isLocal() && m_services.server.isMissing();
}

QString BrainCardModel::controlText() const {
    if (m_spec.tier == BrainTier::skerra)
        return isCloudReady() ? "Cloud Ready" : "Needs an API key";
    // The problem's field is read only after the check that there is a problem; without one, the
    // text falls through to the plain "Not configured" below.
    if (m_spec.tier == BrainTier::quillo && !isCloudReady() && m_services.settings.routerProblem())
        return "Not configured: check the " + m_services.settings.routerProblem()->field;
    if (m_spec.tier == BrainTier::quillo)
        return isCloudReady() ? "Dynamic Router" : "Not configured";
    if (control() == "noServer") // What is missing above what to do, as the card is narrow.
        return m_services.server.problemLine().replace(" · ", "\n");
    const ModelState state = m_services.store.state(m_spec.tier);
    switch (state.kind) {
    case ModelState::Kind::notInstalled: return "Get (" + ByteFormat::disk(m_spec.downloadBytes()) + ')';
    case ModelState::Kind::downloading: return downloadText(state);
    case ModelState::Kind::verifying: return "Verifying…";
    case ModelState::Kind::ready: return "Ready";
    case ModelState::Kind::failed: return state.message;
    }
    return {};
}

QString BrainCardModel::removeHelp() const {
    return "Remove downloaded weights (" + ByteFormat::disk(m_spec.downloadBytes()) + ')';
}

// False for each tier other than skerra and quillo, whatever the settings hold.
bool BrainCardModel::isCloudReady() const {
    if (m_spec.tier == BrainTier::skerra)
        return m_services.settings.isSkerraAvailable();
    return m_spec.tier == BrainTier::quillo && m_services.settings.isQuilloConfigured();
}

QString BrainCardModel::routeLabel() const {
    const CloudModelConfig route = m_services.router.quilloConfig();
    return route.customDisplayName + " (" + route.semanticVersion + ')';
}

QVariantList BrainCardModel::routeOptions() const {
    QVariantList options;
    // Routes still to come are listed too, but disabled. None may be left out here, because
    // checkedRoute() returns a position in this same list.
    for (const CloudModelConfig& config : m_services.router.tier3SubModels()) {
        const QString title = config.isComingSoon ? "🔒 " + config.customDisplayName
                                                  : config.customDisplayName + " (" + config.semanticVersion + ')';
        options.append(QVariantMap{{"value", config.id}, {"title", title}, {"enabled", !config.isComingSoon}});
    }
    return options;
}

// Gives the position of the saved route in routeOptions(), so 1 for the second entry. It is -1
// when the saved id is not in the list or its route is still to come.
int BrainCardModel::checkedRoute() const {
    const QList<CloudModelConfig> routes = m_services.router.tier3SubModels();
    const QString selected = m_services.settings.selectedQuilloConfigID();
    for (qsizetype index = 0; index < routes.size(); ++index) {
        if (routes[index].id == selected && !routes[index].isComingSoon)
            return static_cast<int>(index);
    }
    return -1;
}

void BrainCardModel::select() {
    m_services.brains.select(m_spec.tier);
}

void BrainCardModel::download() {
    get();
}

QCoro::Task<> BrainCardModel::get() {
    // The page can delete the card while the server is being checked, so no member may be touched
    // after the wait until this pointer is tested.
    QPointer alive(this);
    const auto server = co_await m_services.server.refresh();
    if (!alive)
        co_return;
    // Set before the signal, as control() reads it when the page refreshes. A later check that
    // finds the server clears it again.
    m_wasRefused = !server;
    Q_EMIT changed();
    if (server)
        co_await m_services.store.download(m_spec.tier);
}

void BrainCardModel::pause() {
    m_services.store.cancel(m_spec.tier);
}

void BrainCardModel::remove() {
    m_services.store.deleteFiles(m_spec.tier);
}

// An unknown id or a route still to come changes neither the route nor the brain.
void BrainCardModel::chooseRoute(const QString& id) {
    const QList<CloudModelConfig> routes = m_services.router.tier3SubModels();
    const auto route = std::ranges::find(routes, id, &CloudModelConfig::id);
    if (route == routes.end() || route->isComingSoon)
        return;
    // The route is stored before the tier is selected, so that whatever reacts to the selection
    // already finds the new route.
    m_services.settings.setSelectedQuilloConfigID(id);
    m_services.brains.select(BrainTier::quillo);
}
