import QtQuick
import Velmora.Design

TextLabel {
    font: DS.Typo.label
    color: DS.Color.secondary
}
