/*
 * Has the server read the shared start of a prompt, or restores it from a slot file saved earlier.
 * `run` tries the file first, falls back to `read`, then saves the slot and copies the file into
 * the plain slot. The files are only a shortcut: failing to restore, save or copy one does not
 * fail the run, while failing to read the prompt does.
 */
#include "Brain/Local/PromptWarmUp.h"

#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/Url.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrlQuery>

LOG_CATEGORY(lcWarmUp, "model-server")

namespace {

HttpRequest post(const LlamaServerProcess::Address& server, const QString& path, const QJsonObject& body,
                 const QString& query = {}) {
    QUrl url = Url::appending(server.root, path);
    if (!query.isEmpty())
        url.setQuery(query);
    return HttpRequest::postJson(url, body, {{"Authorization", "Bearer " + server.key.toUtf8()}});
}

/// Saves or restores a slot's read prompt as a file of the server's slot folder.
QCoro::Task<bool> slotAction(HttpClient& http, LlamaServerProcess::Address server, PromptSlot slot, QString action,
                             QString fileName, std::stop_token stop) {
    // Slot 0 with "restore" posts to `slots/0?action=restore`. The body carries a bare file name,
    // not a path.
    const auto answer = co_await http.send(
        post(server, QString("slots/%1").arg(static_cast<int>(slot)), {{"filename", fileName}}, "action=" + action),
        stop);
    // A failed request and an HTTP error both come out as false, so callers cannot tell them
    // apart.
    co_return answer && answer->isSuccess();
}

void keepNewest(const QString& folder, int count) {
    // `QDir::Time` puts the newest first, so everything from index `count` on is older: of six
    // files with a count of four, those at 4 and 5 go.
    const auto files = QDir(folder).entryInfoList({"*.bin"}, QDir::Files, QDir::Time);
    for (qsizetype index = count; index < files.size(); ++index)
        QFile::remove(files[index].absoluteFilePath());
}

} // namespace

QString PromptWarmUp::fileName() const {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(model.toUtf8());
    // Keeps the model's text apart from the messages, so that the end of one cannot be taken for
    // the start of the other.
    digest.addData(QByteArrayView("\n", 1));
    digest.addData(Json::compact(messages));
    digest.addData(Json::compact(tools));
    // Any change to the model, messages or tools gives another name, so an outdated file is not
    // found rather than wrongly restored. The ending is the one `keepNewest` looks for.
    return QString::fromLatin1(digest.result().toHex()) + ".bin";
}

QCoro::Task<Result<PromptWarmUp::Outcome>> PromptWarmUp::run(HttpClient& http, LlamaServerProcess::Address server,
                                                             std::stop_token stop) const {
    const QString name = fileName();
    const QString path = LlamaServerProcess::slotFolder() + '/' + name;
    const auto copyToPlain = [&]() -> QCoro::Task<bool> {
        // The plain prompt begins as the one with the tools does, so it is kept read too.
        co_return co_await slotAction(http, server, PromptSlot::plain, "restore", name, stop);
    };
    if (QFile::exists(path)) {
        if (co_await slotAction(http, server, PromptSlot::withTools, "restore", name, stop)) {
            // Used again, so it is the newest: a file's time can be set only while it is open.
            if (QFile used(path); used.open(QIODevice::ReadOnly))
                used.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
            // The result is ignored: the slot with the tools is restored already, and the plain
            // one is an extra.
            co_await copyToPlain();
            co_return Outcome::restored;
        }
        // Must come before the removal below: a restore that failed because of the stop says
        // nothing against the file.
        if (stop.stop_requested())
            co_return fail(Failure::cancelled());
        qCInfo(lcWarmUp) << "The server could not take back the prompt it read before, so it reads it again.";
        QFile::remove(path);
    }

    if (const auto read = co_await PromptWarmUp::read(http, server, PromptSlot::withTools, messages, tools, stop);
        !read)
        co_return fail(read.error());

    // Without a saved file the outcome is still `read`, as the server holds the prompt in its
    // slot. Old files are cleared only after a save, so the new one counts among those kept.
    if (co_await slotAction(http, server, PromptSlot::withTools, "save", name, stop)) {
        keepNewest(LlamaServerProcess::slotFolder(), keptFiles);
        co_await copyToPlain();
    }
    co_return Outcome::read;
}

QCoro::Task<Result<>> PromptWarmUp::read(HttpClient& http, LlamaServerProcess::Address server, PromptSlot slot,
                                         QJsonArray messages, QJsonArray tools, std::stop_token stop) {
    QJsonObject body{{"messages", messages},
                     {"max_tokens", 0}, // The server reads the prompt and makes at most one token.
                     {"stream", false},
                     {"id_slot", static_cast<int>(slot)}};
    // Without tools the key is left out altogether rather than sent as an empty list.
    if (!tools.isEmpty())
        body["tools"] = tools;
    HttpRequest request = post(server, "v1/chat/completions", body);
    request.idleTimeout = std::chrono::minutes(10); // A large model on a slow processor reads for minutes.
    const auto answer = co_await http.send(std::move(request), stop);
    // Looked at before the answer, so that a stopped request is reported as cancelled and not as a
    // server failure.
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    if (!answer || !answer->isSuccess())
        co_return fail(answer ? QString("The server did not read the prompt (HTTP %1).").arg(answer->status)
                              : answer.error().message);
    co_return {};
}
