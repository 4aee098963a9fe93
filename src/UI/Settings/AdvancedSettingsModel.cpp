/*
 * Turns the stored settings, the keyring's state and the cloud voice's last check into the
 * strings, flags and status maps that the Advanced page binds to. The setters pass values on to
 * AppSettings and emit nothing themselves: the page updates when the settings or the keyring
 * signal a change, which the constructor forwards as one of four grouped signals. The statuses are
 * computed afresh on each read, most of them through keyStatus, so no copy here can go stale. The
 * services are held by reference and must outlive the model.
 */
#include "UI/Settings/AdvancedSettingsModel.h"

#include "Input/HotKeyManager.h"
#include "Mouth/FishAudioEngine.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/SupabaseConfig.h"
#include "UI/Settings/AppPermissionsModel.h"
#include "UI/Settings/GeneralSettingsModel.h"

namespace {

// The one shape of every status on the page. Methods that build on another status, such as
// routerKeyStatus, read "text" and "tone" back out of it by these names.
QVariantMap status(const QString& text, const QString& tone) {
    return {{"text", text}, {"tone", tone}};
}

} // namespace

// The members are initialised in the order the class declares them, so m_services is filled before
// the references are taken from it. The scorecard view and model are then moved on into members of
// their own, which leaves those two fields of m_services spent: read m_scorecardView and
// m_scorecardModel instead.
AdvancedSettingsModel::AdvancedSettingsModel(Services services)
    : m_services(std::move(services)),
      m_settings(m_services.settings),
      m_keychain(m_services.keychain),
      m_scorecardView(std::move(m_services.scorecardView)),
      m_scorecardModel(std::move(m_services.scorecardModel)) {
    // Taken once, so the section starts open for someone who already uses the cloud voice;
    // switching the voice later does not fold or unfold it.
    m_isExperimentalVoiceExpanded = m_settings.fishEnabled();

    // One shared signal stands for all of these, so a change to one setting makes the page read
    // each property bound to settingsChanged again. The braced list compiles only while its
    // signals have the same pointer type; one with another signature needs its own connect.
    for (const auto signal :
         {&AppSettings::commandBarDismissBehaviorChanged, &AppSettings::filePermissionModeChanged,
          &AppSettings::keepBrainWarmChanged, &AppSettings::finalWordGraceChanged, &AppSettings::quilloBaseURLChanged,
          &AppSettings::quilloModelChanged, &AppSettings::betaReviewWebhookURLChanged, &AppSettings::fishEnabledChanged,
          &AppSettings::fishModelIDChanged})
        connect(&m_settings, signal, this, &AdvancedSettingsModel::settingsChanged);
    connect(&m_settings, &AppSettings::keysChanged, this, &AdvancedSettingsModel::keysChanged);
    // The key statuses depend on the keyring as well as on the key's text, so a key whose text
    // stays the same must still be announced when its storage state moves on.
    connect(&m_keychain, &KeychainStore::changed, this, &AdvancedSettingsModel::keysChanged);
    connect(&m_keychain, &KeychainStore::loaded, this, &AdvancedSettingsModel::keysChanged);
    connect(&m_services.hotKeys, &HotKeyManager::keysChanged, this, &AdvancedSettingsModel::shortcutChanged);

    // The status depends on whether the check was made with the key and model as they are now.
    connect(&m_services.fish, &FishAudioEngine::connectionChanged, this, &AdvancedSettingsModel::fishStatusChanged);
    connect(&m_settings, &AppSettings::keysChanged, this, &AdvancedSettingsModel::fishStatusChanged);
    connect(&m_settings, &AppSettings::fishModelIDChanged, this, &AdvancedSettingsModel::fishStatusChanged);
}

AdvancedSettingsModel::~AdvancedSettingsModel() = default;

QString AdvancedSettingsModel::dismissBehavior() const {
    return rawValue(m_settings.commandBarDismissBehavior());
}

void AdvancedSettingsModel::setDismissBehavior(const QString& behavior) {
    // A string that names no behavior is dropped and the stored choice stays as it was.
    if (const auto parsed = fromRawValue<CommandBarDismissBehavior>(behavior))
        m_settings.setCommandBarDismissBehavior(*parsed);
}

QVariantList AdvancedSettingsModel::dismissBehaviors() const {
    return GeneralSettingsModel::dismissOptions();
}

QString AdvancedSettingsModel::filePolicy() const {
    return rawValue(m_settings.filePermissionMode());
}

void AdvancedSettingsModel::setFilePolicy(const QString& policy) {
    if (const auto parsed = fromRawValue<FileDownloadAndDeletePermissionMode>(policy))
        m_settings.setFilePermissionMode(*parsed);
}

QVariantList AdvancedSettingsModel::filePolicies() const {
    return filePolicyOptions();
}

bool AdvancedSettingsModel::keepBrainWarm() const {
    return m_settings.keepBrainWarm();
}

void AdvancedSettingsModel::setKeepBrainWarm(bool isOn) {
    m_settings.setKeepBrainWarm(isOn);
}

bool AdvancedSettingsModel::finalWordGrace() const {
    return m_settings.finalWordGrace();
}

void AdvancedSettingsModel::setFinalWordGrace(bool isOn) {
    m_settings.setFinalWordGrace(isOn);
}

QString AdvancedSettingsModel::finalWordGraceHelp() const {
    const HotKeyManager& hotKeys = m_services.hotKeys;
    const QString when = "When off, Velmora dispatches your partial transcript the instant ";
    // The spoken keys come as words parted by spaces: "Ctrl Space" would be shown as "Ctrl +
    // Space". Empty parts are skipped so that a doubled space cannot leave a stray plus sign.
    if (hotKeys.keysTalk())
        return when + "you release " + hotKeys.spokenKeys().split(' ', Qt::SkipEmptyParts).join(" + ") + ".";
    // Only the desktop's own shortcut talks, and its second press ends listening; otherwise nothing is held.
    return when + (hotKeys.offersNoGlobalShortcut() ? "you press your desktop's shortcut again." : "listening ends.");
}

// Finds which source supplies the active key, then words the status for that source. The order is
// the keychain's own item, then the configuration, then the router's key; the first match decides.
QVariantMap AdvancedSettingsModel::anthropicStatus() const {
    if (m_settings.activeAnthropicKey().isEmpty())
        return status("Not configured", "warning");
    QString item = KeychainItem::anthropicKey;
    if (!m_keychain.get(item)) {
        // A key from the environment or the deployment: the keyring never held it.
        if (m_services.config.anthropicAPIKey())
            return status("Configured outside Velmora (Claude Haiku 5.5 Active)", "good");
        // A key is active, yet neither the keychain item nor the configuration has it, so the
        // router's key is taken as the one in use.
        item = KeychainItem::routerKey;
    }
    if (m_keychain.isInKeyring(item))
        return status("Configured & Hidden in Secure Vault (Claude Haiku 5.5 Active)", "good");
    // The key is not in the keyring, so the general key status says why, and its tone is kept: a
    // key still being written reads "Configured · Saving to the keyring…" and stays "busy".
    const QVariantMap stored = keyStatus(item);
    return status("Configured · " + stored["text"].toString(), stored["tone"].toString());
}

QString AdvancedSettingsModel::geminiKey() const {
    return m_settings.geminiAPIKey();
}

void AdvancedSettingsModel::setGeminiKey(const QString& key) {
    m_settings.setGeminiAPIKey(key);
}

QVariantMap AdvancedSettingsModel::geminiKeyStatus() const {
    return keyStatus(KeychainItem::geminiKey);
}

QString AdvancedSettingsModel::cloudProject() const {
    const auto number = m_services.config.googleCloudProjectNumber();
    // The number 123 gives "projects/123 · #123".
    return number ? "projects/" + *number + " · #" + *number : "No project configured";
}

QString AdvancedSettingsModel::routerURL() const {
    return m_settings.quilloBaseURL();
}

void AdvancedSettingsModel::setRouterURL(const QString& url) {
    m_settings.setQuilloBaseURL(url);
}

QString AdvancedSettingsModel::routerKey() const {
    return m_settings.quilloAPIKey();
}

void AdvancedSettingsModel::setRouterKey(const QString& key) {
    m_settings.setQuilloAPIKey(key);
}

// Ranks two sources of trouble: a failed keyring write comes first, then a problem with the router
// itself, then the plain storage state. A router problem therefore hides "Stored in the keyring"
// but never a write failure.
QVariantMap AdvancedSettingsModel::routerKeyStatus() const {
    const QVariantMap stored = keyStatus(KeychainItem::routerKey);
    const auto problem = m_settings.routerProblem();
    return problem && stored["tone"] != "failed" ? status(problem->reason, "warning") : stored;
}

QString AdvancedSettingsModel::routerModel() const {
    return m_settings.quilloModel();
}

void AdvancedSettingsModel::setRouterModel(const QString& model) {
    m_settings.setQuilloModel(model);
}

QString AdvancedSettingsModel::webhookURL() const {
    return m_settings.betaReviewWebhookURL();
}

void AdvancedSettingsModel::setWebhookURL(const QString& url) {
    m_settings.setBetaReviewWebhookURL(url);
}

bool AdvancedSettingsModel::fishEnabled() const {
    return m_settings.fishEnabled();
}

void AdvancedSettingsModel::setFishEnabled(bool isOn) {
    // Read before the setter runs, since afterwards the old value is gone. Just the step from off
    // to on starts a check; setting true again does not repeat it.
    const bool wasOn = m_settings.fishEnabled();
    m_settings.setFishEnabled(isOn);
    if (isOn && !wasOn)
        verifyFish();
}

QString AdvancedSettingsModel::fishKey() const {
    return m_settings.fishAPIKey();
}

void AdvancedSettingsModel::setFishKey(const QString& key) {
    m_settings.setFishAPIKey(key);
}

QVariantMap AdvancedSettingsModel::fishKeyStatus() const {
    return keyStatus(KeychainItem::fishKey);
}

QString AdvancedSettingsModel::fishModelID() const {
    return m_settings.fishModelID();
}

void AdvancedSettingsModel::setFishModelID(const QString& id) {
    m_settings.setFishModelID(id);
}

bool AdvancedSettingsModel::isFishConfigured() const {
    return m_settings.isFishConfigured();
}

QVariantMap AdvancedSettingsModel::fishStatus() const {
    using Kind = FishAudioEngine::Connection::Kind;
    const FishAudioEngine& fish = m_services.fish;
    const auto connection = fish.connection();
    switch (connection.kind) {
    case Kind::connected:
        // A success counts for the key and model it was made with. Once either differs, the old
        // latency is withheld and the user is asked to verify again.
        if (!fish.checkedCurrentSettings())
            return status("Changed since the last check · Verify to test it", "neutral");
        return status("Connected · " + QString::number(connection.latencyMS) + " ms", "good");
    case Kind::failed: return status(connection.message, "failed");
    case Kind::checking: return status("Checking connection…", "busy");
    // Leaves the switch for the shared ending, which tells a voice that is set up but unchecked
    // from one that still lacks its settings.
    case Kind::notConfigured: break;
    }
    return status(m_settings.isFishConfigured() ? "Ready to verify" : "Not configured", "neutral");
}

void AdvancedSettingsModel::verifyFish() {
    // The outcome is not returned here. It shows in connection(), and connectionChanged makes the
    // page read fishStatus again.
    m_services.fish.checkConnection();
}

// The order of the tests carries the meaning: each later line relies on the earlier ones having
// been ruled out. A write failure comes first so that it shows even when the store holds no key.
QVariantMap AdvancedSettingsModel::keyStatus(const QString& item) const {
    if (const auto failure = m_keychain.writeFailure(item))
        return status("The keyring did not take it: " + *failure, "failed");
    // No key and no failure: an empty text, so there is nothing to report.
    if (!m_keychain.get(item))
        return status({}, "neutral");
    if (m_keychain.isInKeyring(item))
        return status("Stored in the keyring", "good");
    // From here the key is held but not in the keyring. Without a keyring it will not get there;
    // with one, the write is still under way.
    if (!m_keychain.hasKeyring())
        return status("No keyring on this desktop: kept only until Velmora quits", "warning");
    return status("Saving to the keyring…", "busy");
}
