#pragma once

#include "Brain/Local/BrainCatalog.h"

#include <QJsonObject>

/// "velmora_nimbel": what the backend and the stored versions call a tier.
QString modelID(BrainTier tier);

/// A row of the backend's table of published weights.
struct ModelVersion {
    BrainTier tier = BrainTier::nimbel;
    QString version;
    QString releaseNotes;
    QString downloadURL;
    QString sha256;
    qint64 sizeBytes = 0;

    /// Nothing for a row of an unknown model or without a version.
    static std::optional<ModelVersion> fromJson(const QJsonObject& row);
    QJsonObject toJson() const;

    /// Nothing unless the row says where the file is and how to check it.
    std::optional<BrainFile> weights() const;
};
