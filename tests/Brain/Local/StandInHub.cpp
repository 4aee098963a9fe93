#include "Brain/Local/StandInHub.h"

#include "Brain/Local/ModelFile.h"
#include "TestSupport/Sandbox.h"

#include <QCryptographicHash>
#include <QFile>

StandInHub::StandInHub() {
    m_hub.on("/",
             [this](const RecordedRequest& request) { return StandInReply::redirect(m_storage.url(request.path())); });
    m_storage.on("/", [this](const RecordedRequest& request) { return serve(request); });
    for (BrainSpec& spec : m_catalog) {
        for (BrainFile& file : spec.files)
            file = publish(file, file.address.toUtf8().repeated(3000).left(200'000));
    }
}

BrainFile StandInHub::publish(BrainFile file, const QByteArray& contents) {
    m_files['/' + file.address] = contents;
    file.bytes = contents.size();
    file.sha256 = QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
    return file;
}

ModelVersion StandInHub::publishUpdate(BrainTier tier, const QString& version, const QByteArray& weights) {
    const BrainFile file = publish({.address = "updates/" + rawValue(tier) + '/' + version}, weights);
    return {tier, version, "Smarter sorting", m_hub.url('/' + file.address).toString(), file.sha256, file.bytes};
}

void StandInHub::breakNextAfter(qsizetype bytes, StandInReply::Ending ending) {
    spoilNext([bytes, ending](StandInReply& reply) {
        reply.chunks.first().truncate(bytes);
        reply.ending = ending;
    });
}

QByteArrayList StandInHub::ranges() const {
    QByteArrayList ranges;
    for (const RecordedRequest& request : m_storage.requests())
        ranges.append(request.header("Range"));
    return ranges;
}

StandInReply StandInHub::serve(const RecordedRequest& request) {
    if (!m_files.contains(request.path()))
        return StandInReply::text("", 404);
    const QByteArray whole = m_files.value(request.path());
    auto reply = StandInReply::text(whole);
    if (QByteArray range = request.header("Range"); m_knowsRanges && !range.isEmpty()) {
        const qsizetype start = range.replace("bytes=", "").chopped(1).toLongLong();
        reply = StandInReply::text(whole.mid(start), 206);
        reply.headers.emplaceBack(
            "Content-Range", QString("bytes %1-%2/%3").arg(start).arg(whole.size() - 1).arg(whole.size()).toLatin1());
    }
    if (const auto spoil = std::exchange(m_spoil, {}))
        spoil(reply);
    return reply;
}

void pretendInstalled(const BrainSpec& spec) {
    for (const BrainFile& file : spec.files) {
        const auto target = ModelFile::ofBrain(spec.tier, file);
        QFile::resize(Sandbox::write(target.path(), {}), file.bytes);
        Sandbox::write(target.markerPath(), file.sha256.toLatin1());
    }
}

void pretendInstalled(BrainTier tier) {
    pretendInstalled(BrainCatalog::spec(tier));
}
