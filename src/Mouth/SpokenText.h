#pragma once

#include <QString>

namespace SpokenText {

/// A piece of Markdown as a person would read it out: no markup or emoji, only the host of a web address, and a table
/// row as a list of its cells. Empty when no word is left.
QString from(QString markdown, bool beginsLine = true);

} // namespace SpokenText
