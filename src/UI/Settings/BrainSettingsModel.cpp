/*
 * Samples the machine's memory and derives from that one snapshot the figures, fractions and
 * legends of the memory bar. The brain's share is not measured but computed from the spec of the
 * brain selected in the settings. A new sample is taken at construction, when the page is shown
 * and when the selection changes, and each ends in memoryChanged(). The banner and the speed text
 * are read live from the registry and the local service, with signals of their own.
 */
#include "UI/Settings/BrainSettingsModel.h"

#include "Brain/Local/BrainManager.h"
#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/Local/ModelServerCheck.h"
#include "Settings/AppSettings.h"

#include <cmath>

namespace {

constexpr double gigabyte = 1024.0 * 1024.0 * 1024.0;

QString gigabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / gigabyte, 'f', 1) + " GB";
}

// A total of 0, as before any sample, counts as 1 to avoid dividing by zero. The result can exceed
// 1, so the callers cap it.
double share(qint64 part, qint64 total) {
    return static_cast<double>(part) / static_cast<double>(std::max<qint64>(total, 1));
}

} // namespace

BrainSettingsModel::BrainSettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    const auto& with = m_services.cards;
    with.server.refresh(); // Whether the brains can run, as the page may show "Ready".
    // Must come before the cards are made: memoryGB() reads the snapshot, and each card keeps the
    // number it is given here.
    refreshMemory();
    for (const BrainSpec& spec : BrainCatalog::all())
        m_cards.append(new BrainCardModel(spec, memoryGB(), with, this));
    connect(&with.settings, &AppSettings::selectedBrainChanged, this, &BrainSettingsModel::refreshMemory);
    connect(&with.registry, &ModelRegistryAndUpdateService::otaStateChanged, this, &BrainSettingsModel::bannerChanged);
    connect(&with.brains.local(), &LocalLLMService::lastTokensPerSecondChanged, this,
            &BrainSettingsModel::speedTextChanged);
}

QVariantList BrainSettingsModel::cards() const {
    QVariantList cards;
    for (BrainCardModel* card : m_cards)
        cards.append(QVariant::fromValue(card));
    return cards;
}

// A simulated size wins over the measured one and so changes the fit on the cards, but not the
// title or the bar, which use the snapshot.
int BrainSettingsModel::memoryGB() const {
    if (m_services.simulatedGB)
        return *m_services.simulatedGB;
    return static_cast<int>(std::round(static_cast<double>(m_snapshot.total) / gigabyte));
}

const BrainSpec& BrainSettingsModel::selectedSpec() const {
    return BrainCatalog::spec(m_services.cards.settings.selectedBrain());
}

// Weights plus runtime overhead, counted whether or not the brain is loaded; a cloud brain takes
// nothing.
qint64 BrainSettingsModel::brainBytes() const {
    const BrainSpec& spec = selectedSpec();
    return spec.kind == BrainSpec::Kind::cloud ? 0 : spec.downloadBytes() + spec.runtimeOverheadBytes;
}

// With 16 GB in total, 10 used and a brain of 8, the difference is -2 and 0 is returned.
qint64 BrainSettingsModel::availableBytes() const {
    return std::max<qint64>(0, m_snapshot.total - m_snapshot.used - brainBytes());
}

QString BrainSettingsModel::memoryTitle() const {
    // The machine's own size, to the nearest gigabyte: a 20 GB machine is no "24 GB" one.
    const auto size = std::llround(static_cast<double>(m_snapshot.total) / gigabyte);
    return QString::number(size) + " GB Unified Memory · " + m_services.chip;
}

QString BrainSettingsModel::brainMemoryText() const {
    const QString name = displayName(selectedSpec().tier);
    if (selectedSpec().kind == BrainSpec::Kind::cloud)
        return name + ": 0.0 GB (Cloud)";
    return name + ": " + gigabytes(brainBytes());
}

double BrainSettingsModel::usedFraction() const {
    return std::min(1.0, share(m_snapshot.used, m_snapshot.total));
}

double BrainSettingsModel::brainFraction() const {
    if (selectedSpec().kind == BrainSpec::Kind::cloud)
        return 0;
    // The brain gets at most what the system leaves, so both segments fit in the bar. With 10 of
    // 16 GB used and a brain of 8, its share of 0.5 is cut to 0.375, and isTight() tells of the
    // overflow.
    return std::min(share(brainBytes(), m_snapshot.total), std::max(0.0, 1 - usedFraction()));
}

bool BrainSettingsModel::isTight() const {
    return m_snapshot.used + brainBytes() > m_snapshot.total;
}

QString BrainSettingsModel::systemLegend() const {
    return "System " + gigabytes(m_snapshot.used);
}

QString BrainSettingsModel::brainLegend() const {
    return displayName(selectedSpec().tier) + ' ' + gigabytes(brainBytes());
}

QString BrainSettingsModel::availableLegend() const {
    return "Available " + gigabytes(availableBytes());
}

QString BrainSettingsModel::bannerText() const {
    return m_services.cards.registry.otaState().statusBannerText().value_or(QString());
}

double BrainSettingsModel::bannerFraction() const {
    const OTAProgressState& state = m_services.cards.registry.otaState();
    using Kind = OTAProgressState::Kind;
    // Only an update in progress has a measured fraction. The two steps after it have fixed places
    // near the end of the bar, and -1 marks the states without a bar.
    const double fraction = state.kind == Kind::updating            ? state.fraction
                            : state.kind == Kind::verifyingChecksum ? 0.96
                            : state.kind == Kind::hotSwapping       ? 0.99
                                                                    : -1;
    // Tested before the clamp, which would turn -1 into 0 and show an empty bar.
    if (fraction == -1)
        return -1;
    return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
}

QString BrainSettingsModel::speedText() const {
    const auto speed = m_services.cards.brains.local().lastTokensPerSecond();
    return speed ? "Last local reply: " + QString::number(*speed, 'f', 1) + " tok/s on Metal." : QString();
}

void BrainSettingsModel::checkForBrainUpdates() {
    m_services.cards.registry.checkForBrainUpdates(true);
}

void BrainSettingsModel::refreshMemory() {
    // Also after a change of brain, which changes the brain's share even when the figures stay.
    m_snapshot = m_services.sampleMemory(m_services.serverPID());
    Q_EMIT memoryChanged();
}
