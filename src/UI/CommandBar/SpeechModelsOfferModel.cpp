/*
 * Decides when to offer the speech model download and words the offer from the state of
 * SpeechModelsSetup. Changes of the mascot, the panel or the setup all lead to update(), which
 * moves m_isShowing and emits changed(). The text getters read the setup afresh.
 */
#include "UI/CommandBar/SpeechModelsOfferModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"

SpeechModelsOfferModel::SpeechModelsOfferModel(const AppState& state, Defaults& defaults,
                                               std::unique_ptr<SpeechModelsSetup> setup, QObject* parent)
    : QObject(parent), m_state(state), m_defaults(defaults), m_setup(std::move(setup)) {
    // The setup must not be null: it is used here and in the getters without a check.
    connect(&m_state, &AppState::mascotStateChanged, this, &SpeechModelsOfferModel::update);
    connect(&m_state, &AppState::isPanelVisibleChanged, this, &SpeechModelsOfferModel::update);
    connect(m_setup.get(), &SpeechModelsSetup::changed, this, &SpeechModelsOfferModel::update);
}

void SpeechModelsOfferModel::update() {
    const bool wasShowing = m_isShowing;
    // The action title serves as the state, here and in labelText(), so these literals must match
    // the titles that the setup returns.
    const bool isComing = m_setup->actionTitle() == "Cancel";
    if (!m_isShowing && m_state.mascotState() == MascotState::listening && m_setup->needsDownload() &&
        m_defaults.boolean("hasCompletedOnboarding") && !m_defaults.boolean(offeredKey)) {
        m_isShowing = true;
        // Stored as soon as the offer appears, not when it is accepted, so an ignored offer does
        // not return.
        m_defaults.set(offeredKey, true);
    } else if (m_isShowing && ((!m_state.isPanelVisible() && !isComing) || m_setup->isComplete())) {
        m_isShowing = false;
    }
    // While the offer shows, it signals even without a change of visibility, because the label
    // carries download percentages.
    if (wasShowing != m_isShowing || m_isShowing)
        Q_EMIT changed();
}

QString SpeechModelsOfferModel::labelText() const {
    const QString action = m_setup->actionTitle();
    if (action == "Get again")
        return "Get the speech models again";
    // Only a title with "Get both" is altered, to name the recognizer by the first word of its
    // title; other titles pass through.
    if (action != "Cancel")
        return QString(action).replace(
            "Get both", "Get " + SpeechModelCatalog::defaultRecognizer().title.section(' ', 0, 0) + " and Piper");
    QStringList percents;
    // Lines that aren't busy are left out. Busy fractions of 0.404 and 0.12 give "Getting them ·
    // 40% · 12%".
    for (const QVariant& line : m_setup->lines()) {
        const QVariantMap map = line.toMap();
        if (map.value("isBusy").toBool())
            percents << QString::number(qRound(map.value("fraction").toDouble() * 100)) + "%";
    }
    return "Getting them · " + percents.join(" · ");
}

QString SpeechModelsOfferModel::help() const {
    QStringList texts;
    for (const QVariant& line : m_setup->lines())
        texts << line.toMap().value("text").toString();
    return texts.join('\n');
}
