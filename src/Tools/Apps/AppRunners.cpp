/*
 * Gives the runners their common ground: reading a command's text, running a script for it, and
 * wrapping what happened in an `ExecutionOutcome`. Successes and failures share a payload with an
 * "ok" flag, so both can be read the same way.
 */
#include "Tools/Apps/AppRunners.h"

QString AppAction::requestText() const {
    QStringList texts{command.query, command.title, command.body};
    // A query and a title that are both "milk" give one "milk"; trimming removes the spaces that
    // empty fields leave at the ends.
    texts.removeDuplicates();
    return texts.join(' ').trimmed();
}

QCoro::Task<Result<QString>> AppAction::run(AppScript script) const {
    if (stop.stop_requested())
        co_return fail(Failure::cancelled()); // The engine may be gone.
    co_return co_await facilities.scripts.run(std::move(script), stop);
}

ExecutionOutcome AppAction::done(const QString& message, QJsonObject details) const {
    // These three keys are set last and replace any of the same name in the details.
    details["ok"] = true;
    details["app"] = app.name;
    details["summary"] = message;
    return {.success = true, .message = message, .payload = details};
}

ExecutionOutcome AppAction::failed(const QString& attempt, const Failure& reason) const {
    return {.message = "Couldn't " + attempt + ": " + reason.message,
            .payload = {{"ok", false}, {"error", reason.message}}};
}

ExecutionOutcome AppAction::refused(const QString& message) const {
    return {.message = message, .payload = {{"ok", false}, {"error", message}}};
}

ExecutionOutcome AppAction::unknown() const {
    return refused(app.name + " has no action “" + command.action + "”.");
}

QString withoutClosingFullStop(const QString& text) {
    QString result = text.trimmed();
    // Takes off a whole run of stops, so "Wait..." becomes "Wait".
    while (result.endsWith('.') || result.endsWith(u'…'))
        result.chop(1);
    return result.trimmed();
}

QString firstGiven(std::initializer_list<QString> texts) {
    const auto given = std::ranges::find_if_not(texts, &QString::isEmpty);
    return given == texts.end() ? QString() : *given;
}
