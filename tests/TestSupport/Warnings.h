#pragma once

#include <QStringList>

/// Watches the log. A warning from QML, Qt Quick or the object system fails the test that caused it.
namespace Warnings {

void install();

/// Whether a line of a log reads like such a warning.
bool isProgrammingFault(const QString& message);

/// Every line logged since the test began, as the program would have written it.
QStringList loggedLines();

/// Lets warnings that contain this text pass, until the test ends.
void allow(const QString& text);

void beginTest();
void endTest();

} // namespace Warnings
