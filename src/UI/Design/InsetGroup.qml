import QtQuick
import Velmora.Design

CardFrame {
    radius: DS.Radius.card
}
