/*
 * Presents a set of speech models as one item with status lines and a single button. The store
 * holds the real state; this class turns it into text on demand and keeps only the ids and the
 * last settled state of each. A store change to one of those ids always emits changed(), and also
 * settled() when the model comes to rest in a different state. act() follows the same title that
 * the button shows.
 */
#include "Onboarding/SpeechModelsSetup.h"

#include "Core/ByteFormat.h"

using Kind = ModelState::Kind;

SpeechModelsSetup::SpeechModelsSetup(SpeechModelStore& store, QStringList ids, QObject* parent)
    : QObject(parent), m_store(store) {
    for (const QString& id : std::as_const(ids)) {
        // Ids that the store does not know are dropped, which is why later code dereferences
        // spec(id) without a check.
        if (m_store.spec(id)) {
            m_ids << id;
            m_settled[id] = settledState(id).value_or(Settled());
        }
    }
    connect(&m_store, &SpeechModelStore::stateChanged, this, [this](const QString& id) {
        if (!m_ids.contains(id))
            return;
        Q_EMIT changed();
        // Busy states give no value and leave the stored one alone. Going from missing through
        // downloading to ready emits settled() once, at the end; a cancelled download that returns
        // to the same state and message emits none.
        if (const auto now = settledState(id); now && std::exchange(m_settled[id], *now) != *now)
            Q_EMIT settled();
    });
}

std::optional<SpeechModelsSetup::Settled> SpeechModelsSetup::settledState(const QString& id) const {
    if (isBusy(id))
        return std::nullopt;
    const ModelState state = m_store.state(id);
    // The reason is part of the pair, so a failure whose text changes counts as newly settled.
    return Settled{state.kind, m_store.brokenReason(id).value_or(state.message)};
}

bool SpeechModelsSetup::isBusy(const QString& id) const {
    const Kind kind = m_store.state(id).kind;
    return kind == Kind::downloading || kind == Kind::verifying;
}

QList<SpeechModelSpec> SpeechModelsSetup::wanted() const {
    QList<SpeechModelSpec> specs;
    for (const QString& id : m_ids) {
        if (m_store.needsDownload(id))
            specs << *m_store.spec(id);
    }
    return specs;
}

QVariantList SpeechModelsSetup::lines() const {
    QVariantList lines;
    for (const QString& id : m_ids) {
        const SpeechModelSpec& spec = *m_store.spec(id);
        const ModelState state = m_store.state(id);
        QString text;
        QString tone = "neutral";
        switch (state.kind) {
        case Kind::ready:
            text = spec.title + " · ready";
            tone = "good";
            break;
        case Kind::downloading:
            // A fraction of 0.426 shows as 43%. The final percent sign has no digit after it, so
            // arg() leaves it in place.
            text = QString("%1 · downloading %2%").arg(spec.title).arg(qRound(state.fraction * 100));
            tone = "busy";
            break;
        case Kind::verifying:
            text = spec.title + " · checking…";
            tone = "busy";
            break;
        case Kind::failed:
            // Both cases have the kind failed; a broken reason separates a model that is damaged
            // from one that could not be fetched, which keeps the neutral tone.
            if (const auto broken = m_store.brokenReason(id)) {
                text = spec.title + " is broken: " + *broken;
                tone = "broken";
            } else {
                text = spec.title + " · could not fetch: " + state.message;
            }
            break;
        case Kind::notInstalled: text = spec.title + " · " + ByteFormat::disk(spec.downloadBytes()) + " to get"; break;
        }
        lines.append(QVariantMap{{"id", id},
                                 {"text", text},
                                 {"tone", tone},
                                 {"fraction", state.kind == Kind::verifying ? 1.0 : state.fraction},
                                 {"isBusy", isBusy(id)}});
    }
    return lines;
}

QString SpeechModelsSetup::actionTitle() const {
    if (std::ranges::any_of(m_ids, [this](const QString& id) { return isBusy(id); }))
        return "Cancel";
    const QList<SpeechModelSpec> specs = wanted();
    // This must come before the next test, because all_of is true for an empty list and would
    // offer "Get again" with nothing to get.
    if (specs.isEmpty())
        return {};
    if (std::ranges::all_of(specs,
                            [this](const SpeechModelSpec& spec) { return m_store.brokenReason(spec.id).has_value(); }))
        return "Get again";
    QStringList titles;
    qint64 bytes = 0;
    for (const SpeechModelSpec& spec : specs) {
        titles << spec.title;
        bytes += m_store.bytesToFetch(spec.id);
    }
    return (titles.size() > 1 ? "Get both" : "Get " + titles.first()) + " (" + ByteFormat::disk(bytes) + ")";
}

QString SpeechModelsSetup::purpose() const {
    QStringList parts;
    for (const QString& id : m_ids) {
        // By the family's name, the first word of the title: "Parakeet", "Whisper", "Piper".
        const SpeechModelSpec& spec = *m_store.spec(id);
        // With a recognizer and a voice in that order, the result reads like "Parakeet writes what
        // you say, and Piper speaks in a natural voice, on this computer".
        parts << spec.title.section(' ', 0, 0) + (spec.kind == SpeechModelSpec::Kind::voice
                                                      ? " speaks in a natural voice"
                                                      : " writes what you say");
    }
    return parts.join(", and ") + (parts.isEmpty() ? "" : ", on this computer");
}

bool SpeechModelsSetup::isComplete() const {
    return std::ranges::all_of(m_ids, [this](const QString& id) { return m_store.isReady(id); });
}

bool SpeechModelsSetup::needsDownload() const {
    return !wanted().isEmpty();
}

void SpeechModelsSetup::act() {
    // The title decides the action, so rewording "Cancel" in actionTitle() means changing it here
    // too. Cancelling goes to every id, including those that are not busy.
    if (actionTitle() == "Cancel") {
        for (const QString& id : std::as_const(m_ids))
            m_store.cancel(id);
        return;
    }
    QStringList ids;
    for (const SpeechModelSpec& spec : wanted())
        ids << spec.id;
    m_store.download(ids);
}
