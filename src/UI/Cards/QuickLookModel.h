#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QImage>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

/// Pages through pictures at full size, in a `QuickLookWindow` that it makes on first use.
class QuickLookModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the photo grid")
    OBSERVABLE_READONLY(QString, fileName, setFileName)
    OBSERVABLE_READONLY(QString, position, setPosition) ///< "2 of 8".
    OBSERVABLE_READONLY(bool, hasPrevious, setHasPrevious, false)
    OBSERVABLE_READONLY(bool, hasNext, setHasNext, false)
    OBSERVABLE_READONLY(QString, failure, setFailure)
    Q_PROPERTY(QVariant image READ image NOTIFY imageChanged)

public:
    void open(const QList<QUrl>& urls, int index);

    /// Moves by so many pictures, unless that would pass an end.
    Q_INVOKABLE void step(int offset);

    const QImage& image() const { return m_image; }
    QQuickWindow* window() const { return m_window.get(); }

Q_SIGNALS:
    void imageChanged();

private:
    QCoro::Task<> show(int index);
    void setImage(QImage image);

    QList<QUrl> m_urls;
    int m_index = 0;
    QImage m_image;
    StopScope m_loading;
    std::unique_ptr<QQuickWindow> m_window;
};
