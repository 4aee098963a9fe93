/*
 * Keeps the user's profile and past exchanges, learns from new exchanges and supplies context for
 * the next request. Profile edits work on a copy and go through commit, which sets the time,
 * replaces the profile, signals and then writes. History edits rebuild or extend the archive,
 * signal and write in the same order. The on/off setting lives in Defaults, and its signal comes
 * from there.
 */
#include "Brain/SecondBrain/SecondBrainService.h"

#include "Brain/SecondBrain/ContextBlock.h"
#include "Brain/SecondBrain/ProfileLearning.h"
#include "Core/LaunchFlags.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Machine/Machine.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"
#include "Support/Text.h"

#include <QDir>
#include <QTemporaryDir>

LOG_CATEGORY(lcSecondBrain, "secondbrain")

namespace {

constexpr auto enabledKey = "velmora.secondBrain.enabled";
constexpr auto wizardNameKey = "velmora.userName";
constexpr qsizetype maxFacts = 25;
constexpr qsizetype exchangesInContext = 2;

LocalPersonalProfile defaultProfile(const QString& name) {
    return {.displayName = name,
            .roleOrFocus = "Builder & Creator on Linux",
            .communicationStyle = "Direct, concise, and action-oriented",
            .facts = {{.category = ProfileFactCategory::workflow,
                       .fact = "Uses Velmora as a desktop AI companion with local & cloud brains."}}};
}

/// A tool call that a model wrote where its answer belonged: recalled later, it would teach the next answer to be one.
bool holdsToolCall(const QString& reply) {
    // Searches the whole reply, so a call surrounded by ordinary sentences counts too. The JSON
    // form needs a name followed directly by arguments or parameters.
    static const auto call = Text::pattern(
        R"re(</?tool_call>|\{\s*["']name["']\s*:\s*["'][^"']*["']\s*,\s*["'](arguments|parameters)["']\s*:)re");
    return reply.contains(call);
}

// Changes only the profile passed in and saves nothing. A blank or known fact leaves it equal to
// what it was, which callers use to skip the write. A new one goes first, and beyond 25 the oldest
// falls off the end.
void addFact(LocalPersonalProfile& profile, ProfileFactCategory category, const QString& text) {
    const QString fact = text.trimmed();
    const auto isSame = [&fact](const auto& known) { return known.fact.compare(fact, Qt::CaseInsensitive) == 0; };
    if (fact.isEmpty() || std::ranges::any_of(profile.facts, isSame))
        return;
    profile.facts.prepend({.category = category, .fact = fact});
    profile.facts = profile.facts.mid(0, maxFacts);
}

QString storedLabel(AssistantMode mode) {
    // Indexed by the enumerator's value, so the labels must follow the order of AssistantMode. A
    // value past the end makes at() throw.
    constexpr std::array labels{"Assistant", "Debater", "Searcher", "File Searcher", "Photo Searcher", "Custom"};
    return labels.at(static_cast<std::size_t>(mode));
}

/// The decoded file. One that cannot be decoded is set aside.
template <typename T>
std::optional<T> loadFile(const QString& path, std::optional<T> (*decode)(const QJsonValue&)) {
    // Stays empty if the callback never runs. The callback's result tells loadJson whether the
    // content could be decoded.
    std::optional<T> value;
    Files::loadJson(path, [&](const QJsonValue& json) {
        value = decode(json);
        return value.has_value();
    });
    return value;
}

/// The screenshots and self-tests leave the user's memory alone, and keep theirs only while they run.
QString processDirectory() {
    if (!LaunchFlags::current().isHeadless)
        return SecondBrainService::standardDirectory();
    // Static, so that the folder outlives this call; its destructor removes it when the process
    // ends.
    static const QTemporaryDir scratch;
    return scratch.path();
}

} // namespace

// defaultName reads m_defaults, and load needs m_defaultName for a first profile, so the members
// must keep their order of declaration.
SecondBrainService::SecondBrainService(Defaults& defaults, QString baseDirectory)
    : m_defaults(defaults), m_baseDirectory(std::move(baseDirectory)), m_defaultName(defaultName()) {
    if (!m_defaults.contains(enabledKey))
        m_defaults.set(enabledKey, true);
    load();
    // Connected last, so storing the initial setting above does not emit isEnabledChanged.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == enabledKey)
            Q_EMIT isEnabledChanged();
        else if (key == wizardNameKey)
            followDefaultName();
    });
}

SecondBrainService& SecondBrainService::shared() {
    static auto& instance = makeProcessInstance<SecondBrainService>(Defaults::shared(), processDirectory());
    return instance;
}

QString SecondBrainService::standardDirectory() {
    return Folders::data() + "/SecondBrain";
}

bool SecondBrainService::isEnabled() const {
    return m_defaults.boolean(enabledKey, true);
}

void SecondBrainService::setEnabled(bool isEnabled) {
    // Emits nothing itself: the connection to Defaults::changed does, which also covers a change
    // of the key made elsewhere.
    m_defaults.set(enabledKey, isEnabled);
}

QCoro::Task<Result<>> SecondBrainService::revealInFinder(Workspace& workspace) const {
    // Nothing may have been saved yet, and the folder must exist before it can be opened.
    if (const auto created = createDirectory(); !created)
        co_return created;
    co_return co_await workspace.openPath(m_baseDirectory);
}

Result<> SecondBrainService::updateProfileHeader(const QString& displayName, const QString& roleOrFocus,
                                                 const QString& communicationStyle) {
    return commit({displayName.trimmed(), roleOrFocus.trimmed(), communicationStyle.trimmed(), m_profile.facts});
}

Result<> SecondBrainService::addProfileFact(ProfileFactCategory category, const QString& fact) {
    auto profile = m_profile;
    addFact(profile, category, fact);
    return profile == m_profile ? Result<>() : commit(std::move(profile));
}

Result<> SecondBrainService::removeProfileFact(const QUuid& id) {
    auto profile = m_profile;
    profile.facts.removeIf([&id](const auto& fact) { return fact.id == id; });
    // Commits even when no fact has this id, so the file is written and lastUpdated moves on
    // regardless.
    return commit(std::move(profile));
}

Result<> SecondBrainService::deleteConversation(const QUuid& id) {
    auto history = conversationHistory();
    history.removeIf([&id](const auto& record) { return record.id == id; });
    setConversationHistory(std::move(history));
    return saveHistoryToDisk();
}

Result<> SecondBrainService::clearConversations() {
    setConversationHistory({});
    return saveHistoryToDisk();
}

void SecondBrainService::setProfile(LocalPersonalProfile profile) {
    m_profile = std::move(profile);
    Q_EMIT profileChanged();
}

void SecondBrainService::setConversationHistory(QList<ConversationTurnRecord> history) {
    // A new archive starts without cached word sets, so the next ranked lookup splits the records
    // into words again.
    m_archive = ConversationArchive(std::move(history));
    Q_EMIT conversationHistoryChanged();
}

Result<> SecondBrainService::saveProfileToDisk() const {
    return write(profilePath(), SecondBrainJson::encode(m_profile));
}

Result<> SecondBrainService::saveHistoryToDisk() const {
    return write(historyPath(), SecondBrainJson::encode(conversationHistory()));
}

QString SecondBrainService::compactContextBlock(const QString& ownWords) const {
    if (!isEnabled())
        return {};
    return secondBrainContextBlock(m_profile, retrieveTopRelevantTurns(ownWords, exchangesInContext));
}

QList<ConversationTurnRecord> SecondBrainService::retrieveTopRelevantTurns(const QString& ownWords,
                                                                           qsizetype limit) const {
    return m_archive.mostRelevant(ownWords, limit);
}

Result<> SecondBrainService::recordCompletedTurn(const QString& ownWords, const QString& assistantReply,
                                                 AssistantMode mode, const QString& brainName) {
    // Keeps what stands before the first blank line that is followed by an opening bracket, where
    // appended blocks begin. A request with no such place is kept whole.
    const QString request = ownWords.section("\n\n[", 0, 0).trimmed();
    const QString reply = assistantReply.trimmed();
    if (!isEnabled() || request.isEmpty() || reply.isEmpty() || holdsToolCall(reply))
        return {};
    m_archive.add({.userPrompt = request,
                   .assistantReply = reply,
                   .mode = storedLabel(mode),
                   .brainName = brainName,
                   .tags = ConversationArchive::extractTags(request + ' ' + reply)});
    Q_EMIT conversationHistoryChanged();
    const auto archived = saveHistoryToDisk();
    // Learning goes ahead even if the history could not be written. The caller gets the history's
    // error first, and the profile's only when the history was saved.
    const auto learned = extractAndLearnProfileFacts(request);
    return archived ? learned : archived;
}

void SecondBrainService::load() {
    m_archive = ConversationArchive(
        loadFile(historyPath(), SecondBrainJson::decodeHistory).value_or(ConversationArchive::Records()));
    // Without a readable profile the default one takes its place and is written at once. A missing
    // history just starts empty and is first written with the next change.
    if (auto stored = loadFile(profilePath(), SecondBrainJson::decodeProfile))
        m_profile = std::move(*stored);
    else
        commit(defaultProfile(m_defaultName));
}

QString SecondBrainService::defaultName() const {
    // The wizard's name comes first, then the "user_name" setting, then the full name from the
    // machine, and last a fixed text, so the result is never empty.
    QString name = m_defaults.string(wizardNameKey).trimmed();
    if (name.isEmpty())
        name = m_defaults.string("user_name", Machine::userFullName());
    return name.isEmpty() ? "Mac User" : name;
}

/// On a first run the profile exists before the wizard has asked for a name. A name that the user chose stays.
void SecondBrainService::followDefaultName() {
    // exchange returns the previous default while storing the new one. A profile still called by
    // the old default follows the change; one that was renamed differs from it and stays.
    if (std::exchange(m_defaultName, defaultName()) == m_profile.displayName)
        updateProfileHeader(m_defaultName, m_profile.roleOrFocus, m_profile.communicationStyle);
}

Result<> SecondBrainService::extractAndLearnProfileFacts(const QString& request) {
    // Everything learned goes into one copy, so a request that gives a name, a preference and a
    // project is written once. "Call me José" sets the display name and adds "Preferred name is
    // José." as a fact. What was not found arrives empty, and addFact ignores it.
    auto profile = m_profile;
    if (const QString name = ProfileLearning::name(request); !name.isEmpty()) {
        profile.displayName = name;
        addFact(profile, ProfileFactCategory::identity, "Preferred name is " + name + '.');
    }
    addFact(profile, ProfileFactCategory::preferences, ProfileLearning::preference(request));
    addFact(profile, ProfileFactCategory::projects, ProfileLearning::project(request));
    return profile == m_profile ? Result<>() : commit(std::move(profile));
}

Result<> SecondBrainService::commit(LocalPersonalProfile profile) {
    profile.lastUpdated = QDateTime::currentDateTimeUtc();
    // Listeners hear of the new profile before it is written, and a failed write does not take it
    // back.
    setProfile(std::move(profile));
    return saveProfileToDisk();
}

Result<> SecondBrainService::createDirectory() const {
    if (QDir(m_baseDirectory).exists())
        return {};
    // Only the owner may enter a folder created here. Failing to set that counts as failing to
    // create it.
    if (!QDir().mkpath(m_baseDirectory) ||
        !QFile::setPermissions(m_baseDirectory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fail("The folder " + m_baseDirectory + " could not be created.");
    return {};
}

Result<> SecondBrainService::write(const QString& path, const QJsonValue& json) const {
    auto result = createDirectory();
    if (result)
        result = Files::write(path, Json::pretty(json), Files::Access::ownerOnly);
    // Logged here because some callers, such as load and followDefaultName, drop the result.
    if (!result)
        qCWarning(lcSecondBrain).noquote() << "Could not save the second brain:" << result.error().message;
    return result;
}
