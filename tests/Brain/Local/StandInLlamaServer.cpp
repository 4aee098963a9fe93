// The program behind StandInModelServer.

#include "Support/Files.h"
#include "Support/Json.h"
#include "TestSupport/StandInServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <iostream>

namespace {

// The folder comes from the environment that the launching test sets, so both processes name the
// same files without passing a path on the command line.
QString inFolder(const QString& name) {
    return qEnvironmentVariable("STAND_IN_MODEL_SERVER") + '/' + name;
}

// Each object becomes one line at the end of the file, so successive launches add to the same log
// instead of replacing it. Compact JSON escapes line breaks inside strings, which lets a reader
// split the log at every newline.
void record(const QString& name, const QJsonObject& object) {
    QFile file(inFolder(name));
    if (file.open(QIODevice::Append))
        file.write(Json::compact(object) + '\n');
}

QByteArray event(const QJsonObject& choice) {
    return Json::compact(QJsonObject{{"choices", QJsonArray{choice}}});
}

// Turns a scripted reply into server-sent events: optional progress, one event for each word, then
// the finish and the closing mark. A stalled reply gets the words alone and keeps its connection
// open.
StandInReply streamed(QString text, const QJsonObject& request, bool stalls) {
    // Each stop string cuts the text at its first occurrence, and the stop itself is not sent:
    // "One. Two" with the stop ". " leaves "One".
    for (const QString& stop : Json::strings(request["stop"]))
        text = text.section(stop, 0, 0);
    QByteArrayList events;
    // As llama-server tells how far it has read where asked, here of a long prompt that nothing was kept of.
    if (request["return_progress"].toBool()) {
        // Two reports, 0 and then 1000 of 1000, show a read that starts and finishes. Their
        // content is null, so they carry no word of the answer.
        for (const int processed : {0, 1000})
            events.append(Json::compact(QJsonObject{
                {"choices", QJsonArray{QJsonObject{{"delta", QJsonObject{{"content", QJsonValue::Null}}}}}},
                {"prompt_progress", QJsonObject{{"total", 1000}, {"cache", 0}, {"processed", processed}}}}));
    }
    // The split falls behind each space and so loses nothing: "Hello from the" gives "Hello ",
    // "from ", "the", and the joined pieces equal the text again.
    for (const QString& word : text.split(QRegularExpression("(?<= )"), Qt::SkipEmptyParts))
        events.append(event({{"delta", QJsonObject{{"content", word}}}}));
    // Without the finish reason and the closing mark a client can't take the words so far for a
    // complete answer.
    if (!stalls)
        events << event({{"delta", QJsonObject()}, {"finish_reason", "stop"}}) << "[DONE]";
    auto reply = StandInReply::events(events);
    reply.ending = stalls ? StandInReply::Ending::stall : StandInReply::Ending::complete;
    return reply;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Gives the argument that follows the name: "--model", "a.gguf" gives "a.gguf". A name at the
    // very end gives an empty string.
    const auto option = [&arguments](const QString& name) { return arguments.value(arguments.indexOf(name) + 1); };
    // A script that is absent or can't be parsed becomes an empty object, whose lookups below then
    // give false, 0 or an empty string.
    const QJsonObject script =
        Json::parseObject(Files::read(inFolder("script.json")).value_or(QByteArray())).value_or(QJsonObject());
    const QString key = qEnvironmentVariable("LLAMA_API_KEY");
    // Answered before anything is recorded, so asking for the version never counts as a launch. It
    // applies only when this is the sole argument.
    if (arguments == QStringList{"--version"}) {
        std::cout << "version: 0.0.1 (stand-in)\n";
        return 0;
    }

    // Set before the launch is recorded: a test that finds the pid in the log can rely on the
    // signal being ignored already.
    if (script["ignores_terminate"].toBool())
        std::signal(SIGTERM, SIG_IGN);
    // Recorded ahead of the model check and the binding, so launches that fail at either are
    // listed too.
    record("launches.jsonl", {{"pid", QCoreApplication::applicationPid()},
                              {"arguments", QJsonArray::fromStringList(arguments)},
                              {"key", key},
                              {"port", qEnvironmentVariable("LLAMA_ARG_PORT")}});
    const QString refused = script["refused_model"].toString();
    // The check for an empty name is needed because every string contains the empty one, which
    // would refuse every model.
    if (!QFile::exists(option("--model")) || (!refused.isEmpty() && option("--model").contains(refused))) {
        std::cerr << "failed to load model\n";
        return 1;
    }

    // The wait comes before the server exists, so during it nothing listens on the port, unlike
    // the loading state, which answers with 503.
    QThread::msleep(script["binds_after_ms"].toInt());
    StandInServer server(qEnvironmentVariable("LLAMA_ARG_PORT").toUShort());
    // As llama-server ends: a server left running without its port would be waited for until the start timed out.
    if (!server.isListening()) {
        std::cerr << "couldn't bind HTTP server socket, hostname: 127.0.0.1, port: "
                  << qPrintable(qEnvironmentVariable("LLAMA_ARG_PORT")) << '\n';
        return 1;
    }
    // The handler keeps its own count between requests: 2 gives 503, 503 and then ok for good. A
    // negative count starts below 0 and only moves further from it.
    server.on("/health", [polls = script["loading_polls"].toInt()](const RecordedRequest&) mutable {
        if (polls == 0)
            return StandInReply::json(QJsonObject{{"status", "ok"}});
        --polls;
        return StandInReply::text("Loading model", 503);
    });
    server.on("/props", [&](const RecordedRequest& request) {
        if (request.header("Authorization") != "Bearer " + key.toUtf8())
            return StandInReply::text("Invalid API Key", 401);
        const QJsonObject capabilities{{"supports_tools", script["template_takes_tools"].toBool()}};
        return StandInReply::json(QJsonObject{{"chat_template_caps", capabilities}});
    });
    // The handler owns a copy of the replies and uses it up, so every launch begins again with the
    // first one.
    server.on("/v1/chat/completions",
              [&, replies = Json::strings(script["replies"])](const RecordedRequest& request) mutable {
                  // The key is checked before anything is recorded, so a rejected request leaves
                  // no line in the logs.
                  if (request.header("Authorization") != "Bearer " + key.toUtf8())
                      return StandInReply::text("Invalid API Key", 401);
                  // A request for no tokens only reads the prompt.
                  if (request.json()["max_tokens"] == 0) {
                      record("reads.jsonl", request.json());
                      // What goes beyond the shared prompt holds the second brain's block.
                      if (script["stalls_read_ahead"].toBool() && request.body.contains("Remembered about"))
                          return StandInReply::silence();
                      return StandInReply::json(QJsonObject{{"choices", QJsonArray{}}});
                  }
                  record("requests.jsonl", request.json());
                  // Replies are taken while more than one is left: "A", "B" answers A, B, B. An
                  // empty list gives an empty text, which streams as an end without words.
                  return streamed(replies.size() > 1 ? replies.takeFirst() : replies.value(0), request.json(),
                                  script["stalls_reply"].toBool());
              });
    // What a slot read is kept as a file of the slot folder, and can be taken back while the file is there.
    server.on("/slots/", [&, folder = option("--slot-save-path")](const RecordedRequest& request) {
        if (request.header("Authorization") != "Bearer " + key.toUtf8())
            return StandInReply::text("Invalid API Key", 401);
        // The action stands in the query, while the slot is the last part of the path: "/slots/1"
        // gives "1".
        const QString action = request.query("action");
        const QString file = folder + '/' + request.json()["filename"].toString();
        // Recorded before the outcome is known, so a save or restore that fails is listed as well.
        record("slots.jsonl", {{"slot", request.path().section('/', -1)}, {"action", action}});
        // A save writes its file as a side effect of this condition. The content is a mere marker,
        // since a restore looks only at whether the file exists.
        if (folder.isEmpty() || (action == "save" && !Files::write(file, "read")) ||
            (action == "restore" && !QFile::exists(file)))
            return StandInReply::text("", 400);
        return StandInReply::json(QJsonObject{{"id_slot", request.path().section('/', -1).toInt()}});
    });
    return QCoreApplication::exec();
}
