#pragma once

#include <QObject>

#include <utility>

/// Declares, at the top of a QObject, a stored property with its getter, its setter and a `nameChanged` signal that
/// is emitted when the value differs. The last argument is the initial value and may be left out.
///
///     OBSERVABLE(QString, inputText, setInputText)
///     OBSERVABLE_READONLY(bool, isSpeaking, setSpeaking, false)
#define OBSERVABLE(Type, name, setter, ...)                                                                            \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                                  \
    OBSERVABLE_MEMBERS(public, Type, name, setter, __VA_ARGS__)

/// The same with a private setter.
#define OBSERVABLE_READONLY(Type, name, setter, ...)                                                                   \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                                               \
    OBSERVABLE_MEMBERS(private, Type, name, setter, __VA_ARGS__)

// clang-format off
#define OBSERVABLE_MEMBERS(access, Type, name, setter, ...)                                                            \
public:                                                                                                                \
    Type const& name() const { return m_##name; }                                                                      \
    Q_SIGNAL void name##Changed();                                                                                     \
access:                                                                                                                \
    void setter(Type value) {                                                                                          \
        if (m_##name == value)                                                                                         \
            return;                                                                                                    \
        m_##name = std::move(value);                                                                                   \
        Q_EMIT name##Changed();                                                                                        \
    }                                                                                                                  \
private:                                                                                                               \
    Type m_##name{__VA_ARGS__};
// clang-format on
