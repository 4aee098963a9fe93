/*
 * Provides the tools that open a link, read the clock and read the machine's facts. Each factory
 * returns a row whose run function is a coroutine that answers with JSON text. The machine's row
 * also carries a function that turns those facts into a spoken sentence, so its result can be told
 * to the user without a brain. A fact that could not be read is left out of the JSON, and so out
 * of the sentence.
 */
#include "Brain/Chat/StandardTools.h"
#include "Core/ByteFormat.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Machine/Machine.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Dates.h"
#include "Support/Url.h"

#include <QLocale>
#include <QTimeZone>

namespace {

QCoro::Task<QString> openLink(Workspace* workspace, QJsonObject arguments, std::stop_token) {
    const QString text = arguments.value("url").toString().trimmed();
    // A bare host gets https in front. Text that names its own scheme is left alone, so that the
    // check below judges that scheme.
    const QUrl url(text.contains("://") ? text : "https://" + text);
    if (!Url::isWeb(url))
        co_return ToolRegistry::failure("Only http(s) links can be opened");
    const auto opened = co_await workspace->open(url);
    // The "ok" field is what `ToolRegistry::reportsFailure` looks for, and "error" is the reason
    // that `ToolRegistry::outcome` then gives the user.
    QJsonObject result{{"ok", opened.has_value()}, {"opened", url.toString(QUrl::FullyEncoded)}};
    if (!opened)
        result["error"] = opened.error().message;
    co_return ToolRegistry::json(result);
}

QCoro::Task<QString> readClock(QJsonObject, std::stop_token) {
    // One reading serves both forms, so they cannot fall on either side of a minute or of
    // midnight.
    const auto now = QDateTime::currentDateTime();
    co_return ToolRegistry::json({{"local", QLocale().toString(now, "dddd, MMMM d, yyyy 'at' h:mm AP")},
                                  {"iso8601", Dates::iso8601(now)},
                                  {"time_zone", QString::fromUtf8(QTimeZone::systemTimeZoneId())}});
}

QCoro::Task<QString> readMachine(QJsonObject, std::stop_token) {
    // A simulated memory size, where one is set, takes the place of the installed one.
    QJsonObject facts{{"memory_gb", Machine::simulatedMemoryGB().value_or(Machine::installedMemoryGB())},
                      {"operating_system", Machine::systemName()}};
    // Unknown facts get no key at all, rather than an empty value that a model might fill in by
    // itself.
    if (const QString chip = Machine::processorName(); !chip.isEmpty())
        facts["chip"] = chip;
    if (const auto bytes = Machine::freeDiskBytes(Folders::home()))
        facts["free_disk"] = ByteFormat::disk(*bytes);
    if (const auto battery = Machine::battery())
        facts["battery"] = QString::number(battery->percent) + "%" + (battery->isCharging ? " (charging)" : "");
    co_return ToolRegistry::json(facts);
}

/// "This computer has the processor AMD EPYC and 24 GB of memory, runs Debian GNU/Linux 12 (bookworm), has 120 GB
/// of free disk space, and its battery is at 80% (charging)."
QString describeMachine(const QJsonObject& facts) {
    QStringList has;
    if (const QString chip = facts["chip"].toString(); !chip.isEmpty())
        has.append("the processor " + chip);
    // A missing size reads as 0 and is skipped.
    if (const int memory = facts["memory_gb"].toInt(); memory > 0)
        has.append(QString::number(memory) + " GB of memory");
    // The processor and the memory share one "has". With neither known, this first part is an
    // empty string, which is removed below before the clauses are counted.
    QStringList parts{has.isEmpty() ? QString() : "has " + has.join(" and ")};
    if (const QString system = facts["operating_system"].toString(); !system.isEmpty())
        parts.append("runs " + system);
    if (const QString disk = facts["free_disk"].toString(); !disk.isEmpty())
        parts.append("has " + disk + " of free disk space");
    if (const QString battery = facts["battery"].toString(); !battery.isEmpty())
        parts.append("its battery is at " + battery);
    parts.removeAll(QString());
    if (parts.isEmpty())
        return {};
    // A list of clauses: the last joined with "and", after a comma once there are three.
    const QString last = parts.takeLast();
    // The last clause is already taken out, so more than one left means at least three in all. Two
    // clauses give "runs X and has Y of free disk space"; three give "has A, runs X, and has Y of
    // free disk space".
    const QString joined = parts.isEmpty() ? last : parts.join(", ") + (parts.size() > 1 ? ", and " : " and ") + last;
    return "This computer " + joined + ".";
}

} // namespace

ToolRegistry::Tool StandardTools::openUrl(Workspace& workspace) {
    return {
        .name = "open_url",
        .description = "Open a web page in the user's default browser. Only http and https URLs.",
        .parameters = ToolRegistry::schema({{"url", ToolRegistry::property("string", "Full https:// URL")}}, {"url"}),
        .status =
            [](const QJsonObject& arguments) {
                // The host is read from the text as the model wrote it, before any scheme is
                // added. An address without a scheme parses as a path with no host, so the status
                // then says "link". The encoded form shows an international name in its ASCII
                // spelling.
                const QString host = QUrl(arguments["url"].toString()).host(QUrl::FullyEncoded);
                return "Opening " + (host.isEmpty() ? "link" : host) + "…";
            },
        .run = std::bind_front(openLink, &workspace),
    };
}

ToolRegistry::Tool StandardTools::currentDateTime() {
    return {
        .name = "current_datetime",
        .description = "Get the current local date, time, weekday and time zone on this computer.",
        .parameters = ToolRegistry::schema(),
        .status = [](const QJsonObject&) { return "Checking the clock…"; },
        .run = readClock,
    };
}

// Without `describe`, a successful run would be reported only as executed, and the user would not
// hear the facts.
ToolRegistry::Tool StandardTools::systemInfo() {
    return {
        .name = machineFacts,
        .description =
            "Get facts about this computer: chip, memory, operating system, battery level and free disk space.",
        .parameters = ToolRegistry::schema(),
        .status = [](const QJsonObject&) { return "Checking your Mac…"; },
        .run = readMachine,
        .describe = describeMachine,
    };
}
