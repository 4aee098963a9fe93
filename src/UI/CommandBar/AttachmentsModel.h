#pragma once

#include "Core/ImageAttachment.h"
#include "Support/StopScope.h"

#include <QQuickItem>
#include <qcoro/qcorotask.h>

class AppState;
class QFileDialog;
class QMimeData;

/// The images that go with the next request, and the ways to add one. Whatever is no image is ignored.
class AttachmentsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Each has an `id`.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)

public:
    explicit AttachmentsModel(AppState& state);
    ~AttachmentsModel() override;

    QVariantList chips() const;
    Q_INVOKABLE QVariant thumbnail(int index) const;
    Q_INVOKABLE void remove(const QString& id);

    /// Takes the clipboard's image, or else asks for a file above the item's window.
    Q_INVOKABLE void pasteOrPickImage(QQuickItem* asker);

    static bool canTake(const QMimeData& data);
    void handleDrop(const QMimeData& data);

Q_SIGNALS:
    void chipsChanged();

private:
    void attachFile(const QString& path);
    bool attachImageOf(const QMimeData& data);
    QCoro::Task<> attach(std::function<std::optional<ImageAttachment>()> load);

    AppState& m_state;
    std::unique_ptr<QFileDialog> m_picker;
    StopScope m_lifetime;
};
