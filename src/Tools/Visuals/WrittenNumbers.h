#pragma once

#include <QList>
#include <QString>

#include <optional>

/// Numbers as people write them: "-$1,200.50", "−5", "12%". Every result is finite.
namespace WrittenNumbers {

/// The first number anywhere in the text.
std::optional<double> first(QString text);

/// The number, when the text is nothing else but "$", "%" and group separators.
std::optional<double> whole(QString text);

struct Labeled {
    QString label;
    double value = 0;
};

/// The first eight pairs such as "apples: 3", "rent = $1,200" or "Q1 - 40".
QList<Labeled> labeled(const QString& text);

} // namespace WrittenNumbers
