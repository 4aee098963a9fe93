/*
 * Translates a key combination between a Qt key event, stored JSON, labels for the user and the
 * forms that other parts register. The combination itself is just a key code and a set of modifier
 * bits; the rest is looked up in the key table or in allModifiers. For a key missing from the
 * table, the conversions give nothing, while keyName() falls back on the number.
 */
#include "Input/HotKeyCombo.h"

#include "Input/KeyTable.h"
#include "Platform/Defaults/Defaults.h"

#include <QKeyEvent>

namespace {

const QString comboKey = "velmora.hotkey.combo";

struct Modifier {
    quint32 bit;
    Qt::KeyboardModifier flag;
    const char* glyph;
    const char* word;
};

// The order sets the order of the keycaps: Control, Option, Shift, Command. Command stands for
// Qt's Meta and Option for its Alt, in both directions.
constexpr std::array<Modifier, 4> allModifiers{{
    {HotKeyCombo::control, Qt::ControlModifier, "⌃", "Control"},
    {HotKeyCombo::option, Qt::AltModifier, "⌥", "Option"},
    {HotKeyCombo::shift, Qt::ShiftModifier, "⇧", "Shift"},
    {HotKeyCombo::command, Qt::MetaModifier, "⌘", "Command"},
}};

// Searches the table by whichever field is passed, so one function serves keys, scan codes and key
// codes. The first match wins; null means that there is none.
template <typename Value>
const KnownKey* findKey(Value KnownKey::* field, Value value) {
    const auto found = std::ranges::find(knownKeys(), value, field);
    return found == knownKeys().end() ? nullptr : &*found;
}

} // namespace

HotKeyCombo HotKeyCombo::savedOrDefault(const Defaults& defaults) {
    const QJsonValue stored = defaults.value(comboKey);
    // The fallback is -1 because 0 is accepted as a stored value, such as the modifiers of a
    // function key used alone. If either number is missing or negative, the default combination is
    // used as a whole, not half of it.
    const int keyCode = stored["keyCode"].toInt(-1);
    const int modifiers = stored["modifiers"].toInt(-1);
    if (keyCode < 0 || modifiers < 0)
        return {};
    return {static_cast<quint32>(keyCode), static_cast<quint32>(modifiers)};
}

void HotKeyCombo::save(Defaults& defaults) const {
    defaults.set(comboKey, QJsonObject{{"keyCode", qint64{keyCode}}, {"modifiers", qint64{modifiers}}});
}

std::optional<HotKeyCombo> HotKeyCombo::from(const QKeyEvent& event) {
    // Shift, or another alphabet, turns a key into a symbol that the table lacks; its place then tells.
    const KnownKey* key = findKey(&KnownKey::key, static_cast<Qt::Key>(event.key()));
    if (!key)
        key = findKey(&KnownKey::scanCode, event.nativeScanCode());
    if (!key)
        return std::nullopt;

    HotKeyCombo combo{key->keyCode, 0};
    // Only the four listed modifiers are taken over; others that Qt reports, such as the keypad's,
    // are ignored.
    for (const Modifier& modifier : allModifiers)
        combo.modifiers |= event.modifiers().testFlag(modifier.flag) ? modifier.bit : 0;
    // A key alone would be caught during ordinary typing, so it needs a modifier unless it is F1
    // to F12: F5 passes, a plain letter gives nothing.
    const bool isFunctionKey = key->key >= Qt::Key_F1 && key->key <= Qt::Key_F12;
    return combo.modifiers != 0 || isFunctionKey ? std::optional(combo) : std::nullopt;
}

QString HotKeyCombo::keyName() const {
    const KnownKey* key = findKey(&KnownKey::keyCode, keyCode);
    // A key that is unknown or has no label is still shown, for example as "Key 200".
    return key && key->label ? key->label : "Key " + QString::number(keyCode);
}

QStringList HotKeyCombo::keycapLabels() const {
    QStringList labels;
    for (const Modifier& modifier : allModifiers) {
        if (modifiers & modifier.bit)
            labels.append(modifier.glyph);
    }
    return labels << keyName();
}

// Starts from the displayed text and swaps each modifier's glyph for its word, so the order stays
// the same.
QString HotKeyCombo::spoken() const {
    QString words = display();
    for (const Modifier& modifier : allModifiers)
        words.replace(modifier.glyph, modifier.word);
    return words;
}

Qt::KeyboardModifiers HotKeyCombo::keyboardModifiers() const {
    Qt::KeyboardModifiers flags;
    for (const Modifier& modifier : allModifiers)
        flags.setFlag(modifier.flag, (modifiers & modifier.bit) != 0);
    return flags;
}

std::optional<QKeyCombination> HotKeyCombo::keyCombination() const {
    const KnownKey* key = findKey(&KnownKey::keyCode, keyCode);
    return key ? std::optional(QKeyCombination(keyboardModifiers(), key->key)) : std::nullopt;
}

// Carries both the keysym and the scan code, so the receiver can go by the symbol or by the key's
// place.
std::optional<KeyChord> HotKeyCombo::chord() const {
    const KnownKey* key = findKey(&KnownKey::keyCode, keyCode);
    return key ? std::optional(KeyChord{key->keysym, key->scanCode, keyboardModifiers()}) : std::nullopt;
}
