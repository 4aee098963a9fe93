import QtQuick

/// What a picker and a segmented control know of their options.
QtObject {
    property var options: []
    property var value
    readonly property var entries: Array.from(options ?? [],
        option => typeof option === "string" ? { value: option, title: option } : option)
    readonly property int index: entries.findIndex(entry => entry.value === value)

    signal stepped(var value)

    function step(offset: int) {
        const entry = entries[index + offset]
        if (entry)
            stepped(entry.value)
    }
}
