#pragma once

#include <QString>
#include <QStringList>

/// Holds back each sentence of an answer that states a fact of a computer which nothing that the turn was given
/// states: a processor by its name, or a size of memory or disk, a battery level, a clock speed or a count of cores.
/// What the turn was given is the user's words, the blocks of the routes and the results of the tools.
class MachineClaims {
public:
    explicit MachineClaims(const QString& given = {}) { addSource(given); }
    void addSource(const QString& text);

    /// Takes the next piece of the answer and returns the sentences that it completes, those that state such a fact
    /// left out.
    QString feed(const QString& piece);
    /// Returns the rest, as if a sentence ended.
    QString flush();

    bool heldBackAny() const { return m_heldBackAny; }
    /// Whether the text states any fact of a computer that a source gave.
    bool statesGivenFact(const QString& text) const;

private:
    struct Figure {
        double value = 0;
        QString unit; ///< The unit family: "gb", "%", "ghz", "cores"…
    };
    enum class Verdict { none, given, unfounded };

    Verdict judge(const QString& sentence) const;
    QString released(const QString& sentences);
    static QList<Figure> figuresIn(const QString& text);

    QStringList m_words; ///< Of the sources, lower-cased.
    QList<Figure> m_figures;
    QString m_pending;
    bool m_heldBackAny = false;
};
