#include <QGuiApplication>
#include <QQmlApplicationEngine>

/// A window of one rectangle, made as the program makes its own, that stays until it is ended.
int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            title: "Bare Qt Quick window"
            width: 480; height: 420; visible: true
            Rectangle { anchors.fill: parent; anchors.margins: 8; radius: 12; color: "#f4f4f6" }
        })");
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}
