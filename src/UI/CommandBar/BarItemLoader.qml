import QtQuick

/// The delegate for a list of `CommandBarModel.items`: it holds the item's view while its model is present.
Loader {
    required property var modelData
    readonly property bool isPresent: modelData.model.isPresent

    function follow() {
        if (isPresent && !item)
            setSource(modelData.source, { model: modelData.model })
        else if (!isPresent && item)
            source = ""
    }

    visible: isPresent
    onIsPresentChanged: follow()
    Component.onCompleted: follow()
}
