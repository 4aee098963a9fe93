#include "Brain/Local/StandInModelServer.h"

#include "Support/Json.h"

namespace {

// Lines that don't parse are passed over, among them the empty piece after the last newline.
QList<QJsonObject> records(const QString& path) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : Sandbox::read(path).split('\n')) {
        if (const auto object = Json::parseObject(line))
            objects.append(*object);
    }
    return objects;
}

} // namespace

bool ModelServerLaunch::isAlive() const {
    // A process that is dead but not yet reaped has no command line.
    return !Sandbox::read(QString("/proc/%1/cmdline").arg(pid)).isEmpty();
}

StandInModelServer::StandInModelServer(const ModelServerScript& script) {
    setScript(script);
}

// The program reads this file once, as it starts, so a server already running keeps its earlier
// script. The names here must match those the program looks up, as a misspelt one would silently
// count as unset.
void StandInModelServer::setScript(const ModelServerScript& script) {
    Sandbox::write(m_folder + "/script.json", Json::compact(QJsonObject{
                                                  {"replies", QJsonArray::fromStringList(script.replies)},
                                                  {"loading_polls", script.loadingPolls},
                                                  {"refused_model", script.refusedModel},
                                                  {"ignores_terminate", script.ignoresTerminate},
                                                  {"stalls_reply", script.stallsReply},
                                                  {"stalls_read_ahead", script.stallsReadAhead},
                                                  {"template_takes_tools", script.templateTakesTools},
                                                  {"binds_after_ms", script.bindsAfterMs},
                                              }));
}

QList<ModelServerLaunch> StandInModelServer::launches() const {
    QList<ModelServerLaunch> launches;
    // The values fill the struct by position, so their order must stay that of its fields.
    for (const QJsonObject& record : records(m_folder + "/launches.jsonl"))
        launches.append({record["pid"].toInteger(), Json::strings(record["arguments"]), record["key"].toString(),
                         record["port"].toString()});
    return launches;
}

QList<QJsonObject> StandInModelServer::requests() const {
    return records(m_folder + "/requests.jsonl");
}

QList<QJsonObject> StandInModelServer::reads() const {
    return records(m_folder + "/reads.jsonl");
}

QStringList StandInModelServer::slotActions() const {
    QStringList actions;
    // The program logs the slot as text; were it logged as a number, toString() would give an
    // empty string here.
    for (const QJsonObject& record : records(m_folder + "/slots.jsonl"))
        actions.append(record["action"].toString() + ' ' + record["slot"].toString());
    return actions;
}
