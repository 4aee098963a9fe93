pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Account
import Velmora.Design
import Velmora.Mascot

ScrollArea {
    id: root

    required property BetaReviewViewModel model

    implicitWidth: 520
    padding: DS.Space.lg
    spacing: DS.Space.md
    focus: true
    Keys.onReturnPressed: model.submit()
    Keys.onEnterPressed: model.submit()

    RowLayout {
        spacing: DS.Space.sm

        MascotMedallion { size: 44 }
        ColumnLayout {
            spacing: 3

            Badge {
                text: "BETA FEEDBACK"
                font: DS.mono(10, Font.DemiBold)
                radius: DS.Radius.pill
            }
            TextLabel {
                Layout.fillWidth: true
                text: "How is Velmora doing?"
                font: DS.font(16, Font.DemiBold)
            }
        }
    }
    Divider { Layout.fillWidth: true }
    LabelledField {
        title: "1. Overall Beta Rating"
        spacing: 6

        Row {
            spacing: 8

            Repeater {
                model: 5

                StarButton {
                    required property int index

                    stars: index + 1
                    rating: root.model.rating
                    onClicked: root.model.rating = stars
                }
            }
        }
    }
    RowLayout {
        spacing: DS.Space.sm

        LabelledField {
            title: "2. Which Tier Did You Test?"

            Picker {
                objectName: "beta-review-tier-picker"
                Layout.fillWidth: true
                size: "small"
                options: root.model.tierOptions
                value: root.model.testedTier
                Accessible.name: "Which tier did you test"
                onPicked: value => root.model.testedTier = value
            }
        }
        LabelledField {
            title: "3. Favorite Feature"

            Picker {
                objectName: "beta-review-feature-picker"
                Layout.fillWidth: true
                Layout.preferredWidth: 270
                size: "small"
                options: root.model.featureOptions
                value: root.model.favoriteFeature
                Accessible.name: "Favorite Velmora feature"
                onPicked: value => root.model.favoriteFeature = value
            }
        }
    }
    LabelledField {
        title: "4. Would You Subscribe When Paid Plans Launch?"

        SegmentedControl {
            objectName: "beta-review-would-subscribe-picker"
            Layout.fillWidth: true
            options: root.model.subscribeOptions
            value: root.model.wouldSubscribe
            Accessible.name: "Would you subscribe when paid plans launch"
            onPicked: value => root.model.wouldSubscribe = value
        }
    }
    LabelledField {
        title: "5. Your Review, Bugs Found, or Feature Requests"

        InsetTextEditor {
            identifier: "beta-review-text-field"
            implicitHeight: heightForLines(3, 6)
            placeholder: "What worked well? What should we improve before connecting real payments?"
            accessibleName: "Written beta review and feedback"
            accessibleHint: "Type your review, bugs, or feature requests"
            font: DS.Typo.secondary
            submitsOnReturn: true
            text: root.model.reviewText
            onTextEdited: root.model.reviewText = text
            onSubmitted: root.model.submit()
        }
    }
    RowLayout {
        spacing: DS.Space.sm

        LabelledField {
            id: name
            title: "Your Name (Optional)"
            font: DS.Typo.caption
            color: DS.Color.secondary

            InsetTextField {
                identifier: "beta-review-name-field"
                placeholder: "Name"
                font: DS.Typo.secondary
                text: root.model.userName
                Accessible.name: name.title
                onTextEdited: root.model.userName = text
            }
        }
        LabelledField {
            id: email
            title: "Email for Launch Invite (Optional)"
            font: DS.Typo.caption
            color: DS.Color.secondary

            InsetTextField {
                identifier: "beta-review-email-field"
                placeholder: "you@example.com"
                font: DS.Typo.secondary
                text: root.model.contactEmail
                Accessible.name: email.title
                onTextEdited: root.model.contactEmail = text
            }
        }
    }
    CardFrame {
        objectName: "beta-review-submission-banner"
        Layout.fillWidth: true
        visible: root.model.banner !== ""
        padding: 8
        radius: 7
        color: DS.alpha(DS.Color.green, 0.1)
        border.width: 0

        RowLayout {
            spacing: 6

            SymbolIcon { name: "checkmark.seal.fill"; size: 12; color: DS.Color.green }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.banner
                font: DS.mono(11, Font.Medium)
                color: DS.Color.green
                wraps: true
            }
        }
    }
    Divider { Layout.fillWidth: true }
    RowLayout {
        spacing: DS.Space.xs

        PushButton {
            objectName: "beta-review-reveal-button"
            visible: root.model.hasCSV
            text: "Reveal beta_reviews.csv"
            size: "small"
            Accessible.name: "Reveal beta_reviews.csv in Finder"
            onClicked: root.model.revealCSV()
        }
        Item { Layout.fillWidth: true }
        PushButton {
            objectName: "beta-review-close-button"
            text: "Later"
            onClicked: root.model.isPresented = false
        }
        PushButton {
            objectName: "beta-review-submit-button"
            text: root.model.submitTitle
            kind: "prominent"
            enabled: root.model.canSubmit
            Accessible.name: "Submit Beta Review"
            Accessible.description: "Saves your review to Supabase, Google Sheets webhook, and local CSV"
            onClicked: root.model.submit()
        }
    }
}
