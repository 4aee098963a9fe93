import QtQuick
import Velmora.Account
import Velmora.Design

/// Shows the review sheet over its window while the model says so.
Sheet {
    required property BetaReviewViewModel model

    visible: model.isPresented
    onAboutToShow: form.setSource("BetaTrialReviewSheet.qml", { model: model })
    onClosed: model.isPresented = false

    Loader { id: form; anchors.fill: parent; focus: true }
}
