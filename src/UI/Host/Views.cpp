#include "UI/Host/Views.h"

#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQuickStyle>

LOG_CATEGORY(lcViews, "views")

std::future<void> Views::drawInSoftwareWithoutOpenGL() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) {
        std::promise<void> chosen;
        chosen.set_value();
        return chosen.get_future();
    }
    return std::async(std::launch::async, [] {
        QElapsedTimer clock;
        clock.start();
        QOpenGLContext probe;
        if (probe.create()) {
            qCDebug(lcViews) << "OpenGL found in" << clock.elapsed() << "ms";
            return;
        }
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qCInfo(lcViews) << "OpenGL is not available on this desktop. Velmora draws without it, and shows no 3D views.";
    });
}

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
