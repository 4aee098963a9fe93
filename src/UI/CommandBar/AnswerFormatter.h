#pragma once

#include "Support/Observable.h"

#include <QColor>
#include <QQuickItem>
#include <QTextCursor>
#include <QTimer>

/// Writes a reply into a TextEdit. While the reply only grows, only its last line is laid out again.
class AnswerFormatter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QQuickItem*, editor, setEditor)
    OBSERVABLE(QString, markdown, setMarkdown)
    OBSERVABLE(QColor, linkColor, setLinkColor)

public:
    AnswerFormatter();

private:
    void restart();
    void write();
    void writeLine(QTextCursor& cursor, const QString& line) const;

    /// The lines that are complete and written.
    struct Settled {
        QString source;
        int position = 0;
        bool isInFence = false;
    } m_settled;
    QTimer m_nextSlice;
};
