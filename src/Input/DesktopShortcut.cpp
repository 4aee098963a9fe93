/*
 * Manages a shortcut in the desktop's own settings that runs this program with a flag. Where the
 * settings can be changed from here, add() and remove() do so and then read them again; elsewhere
 * command() and steps() give the user what to enter by hand. The observable isAdded is set from
 * what the settings hold, not from what was last asked of them.
 */
#include "Input/DesktopShortcut.h"

#include "Platform/Shortcuts/DesktopKeyBindings.h"
#include "Support/ProcessInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct DesktopSteps {
    QString desktop;
    QString steps;
};

const DesktopSteps stepsByDesktop[] = {
    {"GNOME", "Open Settings → Keyboard → View and Customize Shortcuts → Custom Shortcuts, choose Add Shortcut, "
              "paste the command and press the keys you want."},
    {"KDE", "Open System Settings → Shortcuts, choose Add New → Command or Script, paste the command and press the "
            "keys you want."},
    {"XFCE", "Open Settings → Keyboard → Application Shortcuts, choose Add, paste the command and press the keys you "
             "want."},
    {"", "Add a custom shortcut in your desktop's keyboard settings that runs the command, and press the keys you "
         "want."},
};

// The order here is the order in the accelerator: Control and Alt with the key z give
// "<Control><Alt>z".
constexpr std::pair<Qt::KeyboardModifier, const char*> acceleratorModifiers[] = {
    {Qt::ControlModifier, "<Control>"},
    {Qt::AltModifier, "<Alt>"},
    {Qt::ShiftModifier, "<Shift>"},
    {Qt::MetaModifier, "<Super>"},
};

// A word of harmless characters stays bare. Anything else goes in single quotes, where a quote
// inside must close them, add an escaped quote and open them again: it's becomes 'it'\''s'. An
// empty word is quoted too, or it would vanish from the command.
QString quotedForShell(const QString& word) {
    if (!word.isEmpty() && word.indexOf(QRegularExpression(R"([^\w@%+=:,./-])")) < 0)
        return word;
    return '\'' + QString(word).replace('\'', R"('\'')") + '\'';
}

CustomKeyBinding bindingFor(const QString& accelerator) {
    return {.name = "Talk to Velmora", .command = DesktopShortcut::command(), .accelerator = accelerator};
}

} // namespace

DesktopShortcut::DesktopShortcut() {
    refresh();
}

DesktopShortcut& DesktopShortcut::shared() {
    static auto& instance = makeProcessInstance<DesktopShortcut>();
    return instance;
}

QString DesktopShortcut::command() {
    const QString program = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(program).fileName();
    const QString found = QStandardPaths::findExecutable(name);
    // The bare name is used only if the search path leads to this very executable. Links are
    // resolved first, and another program of the same name leads to the full path instead.
    const bool isFoundByName = !found.isEmpty() && QFileInfo(found).canonicalFilePath() == program;
    return (isFoundByName ? name : quotedForShell(program)) + " --toggle-listening";
}

QString DesktopShortcut::steps() {
    const QString desktop = DesktopKeyBindings::currentDesktop();
    // An entry without a name fits every desktop, so it has to come after the named ones or it
    // would hide them.
    for (const auto& [name, steps] : stepsByDesktop) {
        if (name == desktop || name.isEmpty())
            return steps;
    }
    return {};
}

// Turns the result of the check round: an empty string means that adding is possible.
QString DesktopShortcut::whyNotAddable() {
    const auto possible = DesktopKeyBindings::canAdd();
    return possible ? QString() : possible.error().message;
}

std::optional<QString> DesktopShortcut::acceleratorOf(const HotKeyCombo& combo) {
    const auto chord = combo.chord();
    if (!chord)
        return std::nullopt;
    QString accelerator;
    for (const auto& [modifier, name] : acceleratorModifiers) {
        if (chord->modifiers.testFlag(modifier))
            accelerator += name;
    }
    return accelerator + QString::fromLatin1(chord->keysym);
}

// Refuses a key missing from the key table, and keys that another shortcut holds. Passing
// Velmora's own ID to the search keeps its present entry from counting as the other one, so the
// same keys can be added again.
Result<> DesktopShortcut::add(const HotKeyCombo& combo) {
    const auto accelerator = acceleratorOf(combo);
    if (!accelerator)
        return fail("This keyboard has no " + combo.keyName() + '.');
    // GNOME would run only one of two shortcuts with the same keys, and say nothing.
    if (const auto other = DesktopKeyBindings::findOtherWithKeys(*accelerator, bindingId))
        return fail("Your shortcut “" + other->name + "” already uses " + combo.display() +
                    " in GNOME's keyboard settings, so Velmora's was not added. Add the command there with other "
                    "keys, or give “" +
                    other->name + "” other keys first.");
    const auto added = DesktopKeyBindings::add(bindingId, bindingFor(*accelerator));
    // Runs after a failure too, so isAdded shows what the settings really hold. The caller still
    // gets the result of the attempt.
    refresh();
    return added;
}

Result<> DesktopShortcut::remove() {
    const auto removed = DesktopKeyBindings::remove(bindingId);
    refresh();
    return removed;
}

void DesktopShortcut::refresh() {
    // Where shortcuts cannot be added, the settings are not searched and isAdded is false.
    setAdded(DesktopKeyBindings::canAdd() && DesktopKeyBindings::find(bindingId).has_value());
}
