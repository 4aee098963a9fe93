import QtQuick

Rectangle {
    implicitWidth: 6
    implicitHeight: 6
    radius: width / 2
}
