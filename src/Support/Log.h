#pragma once

#include <QLoggingCategory>
#include <QString>

/// Defines a module's category in the source file that logs: `LOG_CATEGORY(lcRouter, "router")`, then
/// `qCInfo(lcRouter) << "…"`. Text in a QString is written without quotes by `.noquote()`.
#define LOG_CATEGORY(name, area) static Q_LOGGING_CATEGORY(name, "velmora." area, QtInfoMsg)

namespace Log {

/// From now on every message goes to standard error as `line` makes it.
void install();

/// This text is blanked out of every later log line. Whoever reads a secret calls it; any thread may.
void conceal(const QString& secret);

/// The message behind the "[Velmora] " prefix, without the concealed texts.
QString line(QString message);

} // namespace Log
