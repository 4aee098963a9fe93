#include "UI/Host/Views.h"

#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QQmlComponent>
#include <QQuickStyle>

LOG_CATEGORY(lcViews, "views")

QQmlEngine& Views::engine() {
    static auto& instance = []() -> QQmlEngine& {
        QQuickStyle::setStyle("Basic");
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering); // Crisper at small sizes.
        auto& engine = makeProcessInstance<QQmlEngine>();
        engine.addImportPath(":/qt/qml");
        return engine;
    }();
    return instance;
}

std::unique_ptr<QObject> Views::createObject(const QString& view, const QVariantMap& properties) {
    QQmlComponent component(&engine(), QUrl("qrc:/qt/qml/Velmora/" + view + ".qml"));
    std::unique_ptr<QObject> object(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    if (component.isError())
        qCWarning(lcViews).noquote() << component.errorString();
    return object;
}
