import QtQuick
import Velmora.Account
import Velmora.Design

/// Shows the review sheet over its window while the model says so. A window that shares the sheet with another sets
/// `shows` to its turn; the sheet leaving it for the other window keeps the review open.
Sheet {
    required property BetaReviewViewModel model
    property bool shows: model.isPresented

    visible: shows
    onAboutToShow: form.setSource("BetaTrialReviewSheet.qml", { model: model })
    onClosed: {
        form.source = ""
        if (shows)
            model.isPresented = false
    }

    Loader { id: form; anchors.fill: parent; focus: true }
}
