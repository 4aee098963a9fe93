#pragma once

#include "Support/Observable.h"
#include "UI/CommandBar/AttachmentsModel.h"

/// Hands the files and images that are dropped on it to the attachments.
class ImageDropArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(AttachmentsModel*, attachments, setAttachments)
    OBSERVABLE_READONLY(bool, isTargeted, setTargeted)

public:
    ImageDropArea() { setFlag(ItemAcceptsDrops); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
