/*
 * Routes a turn to the cloud brains and keeps the list of models they can use. `respond` hands
 * each turn to a CloudRoute that writes into the returned stream, while `refreshRemoteRegistry`
 * replaces the list of remote configs. The config getters read that list and fall back to the
 * built-in catalogue, whose order matters: its first entry is Skerra and its second is the last
 * resort for Quillo.
 */
#include "Brain/Router/CloudLLMRouterService.h"

#include "Brain/Router/CloudRoute.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Core/LaunchFlags.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Json.h"
#include "Support/JsonFields.h"
#include "Support/ProcessInstance.h"
#include "Tools/Calls/CloudCallerAgentService.h"

namespace {

// Identity goes by id alone, so a remote row with the first catalogue entry's id counts as Skerra
// whatever its other fields say.
bool isSkerra(const CloudModelConfig& config) {
    return config.id == CloudModelConfig::defaultCatalog().first().id;
}

} // namespace

CloudLLMRouterService& CloudLLMRouterService::shared() {
    // The call preview looks up its service only when a call starts, whereas the other shared
    // services are fetched here. The Supabase self-test turns the local brain off, so that it
    // cannot answer in the cloud's place.
    static auto& instance = makeProcessInstance<CloudLLMRouterService>(Collaborators{
        .settings = AppSettings::shared(),
        .keychain = KeychainStore::shared(),
        .config = SupabaseConfig::shared(),
        .addresses = ServiceAddresses::shared(),
        .http = HttpClient::shared(),
        .runner = ChatTurnRunner::shared(),
        .cannedReply = CannedReply::standard(),
        .secondBrainContext = std::bind_front(&SecondBrainService::compactContextBlock, &SecondBrainService::shared()),
        .callPreview =
            CallPreview{
                .isBooking = &CloudCallerAgentService::shouldTriggerAutonomousCall,
                .start = [](const QString& text) { CloudCallerAgentService::shared().startAutonomousCall(text); }},
        .mayUseLocalBrain = !LaunchFlags::current().selfTestSupabase,
    });
    return instance;
}

// The route gets the writing end and the caller the reading end, so events arrive through the
// stream after this returns.
Stream<BrainEvent> CloudLLMRouterService::respond(BrainRequest request) {
    auto [writer, events] = Stream<BrainEvent>::open();
    CloudRoute::start(this, std::move(request), writer);
    return std::move(events);
}

bool CloudLLMRouterService::isAvailable() const {
    // Until the keyring has answered, a key may still turn up.
    return !m_with.keychain.isLoaded() || m_with.settings.isQuilloConfigured() || warmBrain();
}

// Gives nothing when local brains are ruled out, when no `m_warmBrain` callback is set, or when
// the callback itself finds none.
std::optional<CloudLLMRouterService::WarmBrain> CloudLLMRouterService::warmBrain() const {
    return m_with.mayUseLocalBrain && m_warmBrain ? m_warmBrain() : std::nullopt;
}

CloudModelConfig CloudLLMRouterService::skerraConfig() const {
    const auto config = std::ranges::find_if(m_remoteConfigs, isSkerra);
    return config == m_remoteConfigs.end() ? defaultCatalog().first() : *config;
}

// Works on a copy, so filtering leaves the shared list whole. It is empty while there are no
// remote configs.
QList<CloudModelConfig> CloudLLMRouterService::tier3SubModels() const {
    auto configs = m_remoteConfigs;
    configs.removeIf(isSkerra);
    return configs;
}

// Tries the user's choice, then the entry marked as default, then the catalogue's second. Models
// still to come are dropped first, so a stored choice of one falls through to the default.
CloudModelConfig CloudLLMRouterService::quilloConfig() const {
    auto usable = tier3SubModels();
    usable.removeIf(std::mem_fn(&CloudModelConfig::isComingSoon));
    auto config = std::ranges::find(usable, m_with.settings.selectedQuilloConfigID(), &CloudModelConfig::id);
    if (config == usable.end())
        config = std::ranges::find_if(usable, &CloudModelConfig::isDefaultForTier3);
    return config == usable.end() ? defaultCatalog().at(1) : *config;
}

QCoro::Task<> CloudLLMRouterService::refreshRemoteRegistry() {
    // Only one sync runs at a time; a call made during another returns at once.
    if (m_isSyncingRegistry)
        co_return;
    setSyncingRegistry(true);
    if (auto request = m_with.config.tableRead("cloud_model_configs", std::chrono::seconds(8), {{"order", "id.asc"}})) {
        // The token is taken before the wait, so that a stop can be noticed afterwards without
        // touching any member.
        const auto stop = m_lifetime.token();
        const auto response = co_await m_with.http.send(std::move(*request), stop);
        if (stop.stop_requested())
            co_return;
        const auto rows = response && response->status == 200 ? Json::parseArray(response->body) : std::nullopt;
        const auto configs = Json::decodeList<CloudModelConfig>(rows.value_or(QJsonArray()));
        // A failed request, a status other than 200, unreadable rows or an empty table all leave
        // the present configs in place.
        if (configs && !configs->isEmpty())
            setRemoteConfigs(*configs);
    }
    setLastRegistrySync(QDateTime::currentDateTime());
    setSyncingRegistry(false);
}
