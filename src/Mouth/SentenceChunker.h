#pragma once

#include <QStringList>

#include <optional>

/// Cuts a reply into sentences that are fit to be spoken, each as soon as it is certain. How the reply is split into
/// pieces makes no difference. Fenced code is left out.
class SentenceChunker {
public:
    /// The sentences that this piece completes.
    QStringList add(const QString& piece);

    /// What is left when the reply has ended.
    QStringList finish() { return add("\n"); }

private:
    /// The next stretch of the buffer, which is empty for code; nothing when more text is needed.
    std::optional<QString> takeNext();
    std::optional<qsizetype> sentenceEnd() const;

    QString m_buffer;
    QString m_openFence;
    bool m_isAtLineStart = true;
};
