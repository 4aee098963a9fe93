#include "UI/CommandBar/ImageDropArea.h"

namespace {

/// Always as a copy: after a move, the source would delete its file.
void answer(QDropEvent* event, bool isWanted) {
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(isWanted);
}

} // namespace

void ImageDropArea::dragEnterEvent(QDragEnterEvent* event) {
    setTargeted(AttachmentsModel::canTake(*event->mimeData()));
    answer(event, m_isTargeted);
}

void ImageDropArea::dragMoveEvent(QDragMoveEvent* event) {
    answer(event, m_isTargeted);
}

void ImageDropArea::dragLeaveEvent(QDragLeaveEvent*) {
    setTargeted(false);
}

void ImageDropArea::dropEvent(QDropEvent* event) {
    m_attachments->handleDrop(*event->mimeData());
    answer(event, m_isTargeted);
    setTargeted(false);
}
