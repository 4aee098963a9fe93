/*
 * Keeps the launch at login as a desktop entry in the user's autostart folder: the file is written
 * to enable it, removed to disable it, and read afresh for each query.
 */
#include "Platform/Session/LoginItem.h"

#include "Support/Files.h"
#include "Support/Text.h"

#include <QStandardPaths>

namespace {

QString entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/autostart/com.velmora.VelmoraBot.desktop";
}

/// Quoted for the command line, and then escaped as every value of a desktop entry is.
QString execValue(QString program) {
    static const auto reserved = Text::pattern(R"((["`$\\]))");
    // Quoting must come before escaping: "a$b" becomes "a\$b", and then "a\\$b" as the backslash
    // is doubled. Line breaks follow, so that their backslash stays single, and "%" is doubled
    // because it starts a field code.
    program.replace(reserved, R"(\\1)");
    return '"' + program.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('%', "%%") + '"';
}

} // namespace

bool LoginItem::isEnabled() {
    const auto entry = Files::read(entryPath());
    // The leading line break ties each match to the start of a line.
    return entry && !Text::containsAny(QString(*entry), {u"\nHidden=true", u"\nX-GNOME-Autostart-enabled=false"});
}

Result<> LoginItem::setEnabled(bool enabled) {
    if (enabled)
        return Files::write(entryPath(), "[Desktop Entry]\nType=Application\nName=Velmora\n"
                                         "Icon=com.velmora.VelmoraBot\nExec=" +
                                             execValue(QCoreApplication::applicationFilePath()).toUtf8() + '\n');
    // An entry that is already gone counts as success.
    if (QFile entry(entryPath()); entry.exists() && !entry.remove())
        return fail(entry.errorString());
    return {};
}
