#pragma once

#include "Brain/Local/ModelVersion.h"
#include "TestSupport/StandInServer.h"

/// A model hub on loopback. Like the real one, it redirects every download to a second host that knows Range.
class StandInHub {
public:
    StandInHub();

    QUrl url() const { return m_hub.url(); }

    /// The real catalogue with files of a few hundred kilobytes, all of them published here.
    const QList<BrainSpec>& catalog() const { return m_catalog; }
    QByteArray contents(const BrainFile& file) const { return m_files.value('/' + file.address); }

    /// Publishes new weights and gives the row that announces them.
    ModelVersion publishUpdate(BrainTier tier, const QString& version, const QByteArray& weights);

    /// Changes the next answer that carries a file, after which the hub behaves again.
    void spoilNext(std::function<void(StandInReply&)> spoil) { m_spoil = std::move(spoil); }
    void breakNextAfter(qsizetype bytes, StandInReply::Ending ending);
    void ignoreRanges() { m_knowsRanges = false; }

    /// The Range header of each request for a file; empty where the whole was asked for.
    QByteArrayList ranges() const;

private:
    BrainFile publish(BrainFile file, const QByteArray& contents);
    StandInReply serve(const RecordedRequest& request);

    StandInServer m_hub;
    StandInServer m_storage;
    QList<BrainSpec> m_catalog = BrainCatalog::all();
    QHash<QString, QByteArray> m_files;
    std::function<void(StandInReply&)> m_spoil;
    bool m_knowsRanges = true;
};

/// Makes a tier count as installed for every model store that starts afterwards in the sandbox, that of the real
/// program included. The files are sparse, so their gigabytes take no room.
void pretendInstalled(const BrainSpec& spec);
void pretendInstalled(BrainTier tier);
