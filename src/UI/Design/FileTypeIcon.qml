import QtQuick
import Velmora.Design

/// The icon of a kind of file, in a square of the given side.
Item {
    id: root

    /// Without the dot, in any case.
    property string extension
    property real side: 14

    readonly property var kinds: [
        { extensions: ["pdf"], symbol: "doc.richtext.fill", tint: DS.Color.red },
        { extensions: ["doc", "docx", "odt", "pages", "rtf"], symbol: "doc.text.fill", tint: DS.Color.blue },
        { extensions: ["txt", "md", "log"], symbol: "doc.text.fill", tint: DS.Color.gray },
        { extensions: ["csv", "tsv", "xls", "xlsx", "ods", "numbers"], symbol: "doc.table.fill", tint: DS.Color.green },
        { extensions: ["png", "jpg", "jpeg", "heic", "webp", "tiff", "bmp", "gif", "svg"],
          symbol: "doc.image.fill", tint: DS.Color.teal },
        { extensions: ["mp4", "mov", "m4v", "mp3", "wav", "m4a"], symbol: "doc.play.fill", tint: DS.Color.purple },
        { extensions: ["zip", "tar", "gz", "dmg", "pkg"], symbol: "doc.zipper", tint: DS.Color.gray },
        { extensions: ["swift", "py", "js", "ts", "tsx", "html", "css", "json"],
          symbol: "doc.code.fill", tint: DS.Color.orange }
    ]
    readonly property var kind: kinds.find(entry => entry.extensions.includes(extension.toLowerCase()))

    implicitWidth: side
    implicitHeight: side

    SymbolIcon {
        anchors.centerIn: parent
        name: root.kind?.symbol ?? "doc"
        size: root.side * 0.9
        color: root.kind?.tint ?? DS.Color.secondary
    }
}
