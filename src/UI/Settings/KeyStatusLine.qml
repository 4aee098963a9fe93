import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A dot and a short text saying how something stands. `status` is a `text` and a `tone`.
RowLayout {
    id: root

    property var status: ({})
    property font font: DS.mono(11)

    readonly property var toneColors: ({
        good: DS.Color.green,
        busy: DS.Color.orange,
        warning: DS.Color.orange,
        failed: DS.Color.red,
        neutral: DS.alpha(DS.Color.secondary, 0.5)
    })

    visible: (status.text ?? "") !== ""
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: status.text ?? ""

    StatusDot {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 5
        color: root.toneColors[root.status.tone] ?? DS.Color.secondary
    }
    TextLabel {
        Layout.fillWidth: true
        text: root.status.text ?? ""
        font: root.font
        color: root.status.tone === "failed" ? DS.Color.red : DS.Color.secondary
        wraps: true
        Accessible.ignored: true
    }
}
