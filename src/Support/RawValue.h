#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

/// An enumeration gets stored names by declaring, beside itself, one text for each case in declaration order:
///
///     constexpr auto rawValues(Colour) { return std::array{"red", "dark_green"}; }
template <typename Enum>
concept HasRawValues = std::is_enum_v<Enum> && requires(Enum value) { rawValues(value); };

template <HasRawValues Enum>
QString rawValue(Enum value) {
    return QString::fromUtf8(rawValues(value).at(static_cast<std::size_t>(value)));
}

template <HasRawValues Enum>
QList<Enum> allCases() {
    QList<Enum> cases;
    for (std::size_t index = 0; index < rawValues(Enum{}).size(); ++index)
        cases.append(static_cast<Enum>(index));
    return cases;
}

/// The case with exactly this raw value.
template <HasRawValues Enum>
std::optional<Enum> fromRawValue(QStringView text) {
    for (const Enum value : allCases<Enum>()) {
        if (rawValue(value) == text)
            return value;
    }
    return std::nullopt;
}
