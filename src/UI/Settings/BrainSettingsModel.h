/*
 * Declares the model behind the memory bar, the update banner and the tier cards. The memory
 * getters all work from m_snapshot and the current selection, so they agree with each other
 * between two samples. The machine is reached through functions and values handed in with
 * Services, which lets a caller supply its own figures.
 */
#pragma once

#include "Brain/Local/MemoryTelemetry.h"
#include "UI/Settings/BrainCardModel.h"

/// The Select Models page: how memory is shared between the system, the selected brain and what is left, the check
/// for brain updates with its banner, and a card for each tier.
class BrainSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")

    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
    Q_PROPERTY(QString memoryTitle READ memoryTitle NOTIFY memoryChanged)
    Q_PROPERTY(QString brainMemoryText READ brainMemoryText NOTIFY memoryChanged)
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY memoryChanged)
    Q_PROPERTY(double brainFraction READ brainFraction NOTIFY memoryChanged)
    Q_PROPERTY(bool hasBrainSegment READ hasBrainSegment NOTIFY memoryChanged)
    Q_PROPERTY(bool isTight READ isTight NOTIFY memoryChanged)
    Q_PROPERTY(QString systemLegend READ systemLegend NOTIFY memoryChanged)
    Q_PROPERTY(QString brainLegend READ brainLegend NOTIFY memoryChanged)
    Q_PROPERTY(QString availableLegend READ availableLegend NOTIFY memoryChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY bannerChanged)
    /// Between 0 and 1, or -1 for a banner without a bar.
    Q_PROPERTY(double bannerFraction READ bannerFraction NOTIFY bannerChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY speedTextChanged)

public:
    // The references inside "cards" are shared with each card, so those services must outlive this
    // model.
    struct Services {
        BrainCardModel::Services cards;
        std::function<MemorySnapshot(std::optional<qint64> excludingPID)> sampleMemory;
        // Asked anew for each sample, as the server may start or stop in between; empty when there
        // is no process to exclude.
        std::function<std::optional<qint64>()> serverPID;
        QString chip;
        std::optional<int> simulatedGB;
    };

    explicit BrainSettingsModel(Services services, QObject* parent = nullptr);

    /// Of BrainCardModel, one for each tier.
    QVariantList cards() const;
    // Uses the tier's enum value as the index, so the catalog must list the tiers in enum order
    // without gaps.
    BrainCardModel& card(BrainTier tier) const { return *m_cards.at(static_cast<qsizetype>(tier)); }

    MemorySnapshot snapshot() const { return m_snapshot; }
    /// Whole gigabytes of 2^30 bytes.
    int memoryGB() const;
    qint64 brainBytes() const;
    qint64 availableBytes() const;
    QString memoryTitle() const;
    QString brainMemoryText() const;
    double usedFraction() const;
    double brainFraction() const;
    // False for a cloud brain, whose size is 0.
    bool hasBrainSegment() const { return brainBytes() >= 1; }
    bool isTight() const;
    QString systemLegend() const;
    QString brainLegend() const;
    QString availableLegend() const;

    QString bannerText() const;
    double bannerFraction() const;
    QString speedText() const;

    Q_INVOKABLE void checkForBrainUpdates();
    Q_INVOKABLE void pageShown() { refreshMemory(); }

Q_SIGNALS:
    void memoryChanged();
    void bannerChanged();
    void speedTextChanged();

private:
    void refreshMemory();
    const BrainSpec& selectedSpec() const;

    Services m_services;
    // Replaced as a whole by refreshMemory(), never changed in part.
    MemorySnapshot m_snapshot;
    // Filled once in the constructor; the cards are children of this model, which deletes them.
    QList<BrainCardModel*> m_cards;
};
