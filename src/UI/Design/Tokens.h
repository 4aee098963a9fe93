/*
 * Declares the design values once for both languages: a macro writes the C++ member and the QML
 * property together. Plain constants are constexpr members, values that need code to build are
 * static functions, and colours are instance functions, because they depend on the appearance held
 * in their object. Fonts, sizes and curves are constant to QML, while a change of appearance
 * reaches it through one signal that the colours share.
 */
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

// The groups of DS. Each token is a static member for C++ and a constant property for QML.

#define DS_TOKEN(Type, name, ...)                                                                                      \
    Q_PROPERTY(Type name MEMBER name CONSTANT)                                                                         \
public:                                                                                                                \
    static constexpr Type name{__VA_ARGS__};

// The expression runs again at each call from C++. QML does not watch a CONSTANT property, so the
// expression must give the same value every time. It is variadic because the comma inside braces,
// as in the fade curve, would otherwise split it into two arguments.
#define DS_COMPUTED_TOKEN(Type, name, ...)                                                                             \
    Q_PROPERTY(Type name READ name CONSTANT)                                                                           \
public:                                                                                                                \
    static Type name() {                                                                                               \
        return __VA_ARGS__;                                                                                            \
    }

// Works only in a class that has m_isDark and a changed() signal. The values are read with
// fromRgba since QColor's plain constructor from a QRgb drops the alpha: 0x8F000000 is black at
// 143 of 255, not solid black.
#define DS_ADAPTIVE_COLOR(name, light, dark)                                                                           \
    Q_PROPERTY(QColor name READ name NOTIFY changed)                                                                   \
public:                                                                                                                \
    QColor name() const {                                                                                              \
        return QColor::fromRgba(m_isDark ? (dark) : (light));                                                          \
    }

// Every step is a multiple of 4. As constexpr members, the values can also be used where C++ needs
// a compile-time constant.
class SpaceTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_TOKEN(int, xxs, 4)
    DS_TOKEN(int, xs, 8)
    DS_TOKEN(int, sm, 12)
    DS_TOKEN(int, md, 16)
    DS_TOKEN(int, lg, 24)
    DS_TOKEN(int, xl, 32)
};

// Declared from the largest radius to the smallest. MEMBER with CONSTANT makes the tokens
// read-only in QML.
class RadiusTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_TOKEN(int, panel, 14)
    DS_TOKEN(int, card, 12)
    DS_TOKEN(int, tile, 10)
    DS_TOKEN(int, row, 8)
    DS_TOKEN(int, pill, 6)
    DS_TOKEN(int, keycap, 5)
};

// A token's arguments go between braces as they stand, so onboardingWindow becomes QSize{540,
// 440}, the width first.
class SizeTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_TOKEN(int, commandBarWidth, 680)
    DS_TOKEN(QSize, onboardingWindow, 540, 440)
    DS_TOKEN(int, controlHeight, 28)
};

// These are functions because a QFont cannot be constexpr. They may call system() although it is
// declared further down, since the body of a member function sees the whole class.
class TypoTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_COMPUTED_TOKEN(QFont, body, system(13))
    DS_COMPUTED_TOKEN(QFont, bodyMedium, system(13, QFont::Medium))
    DS_COMPUTED_TOKEN(QFont, headline, system(13, QFont::DemiBold))
    DS_COMPUTED_TOKEN(QFont, secondary, system(12))
    DS_COMPUTED_TOKEN(QFont, label, system(12, QFont::Medium))
    DS_COMPUTED_TOKEN(QFont, caption, system(11))
    DS_COMPUTED_TOKEN(QFont, sectionHeader, system(11, QFont::Medium))
    DS_COMPUTED_TOKEN(QFont, commandInput, system(16))
    DS_COMPUTED_TOKEN(QFont, title, system(20, QFont::DemiBold))
    DS_COMPUTED_TOKEN(QFont, keycap, system(11, QFont::Medium))

public:
    // The size is in pixels, not points, and need not be whole. Neither this nor monospaced() is
    // invokable, so QML reaches fonts through the tokens above.
    static QFont system(qreal size, int weight = QFont::Normal);
    static QFont monospaced(qreal size, int weight = QFont::Normal);
};

/// The mascot's colours. An ink is named for the appearance that it serves, not for its own shade.
class PaletteTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_TOKEN(QColor, alabaster, 246, 244, 238)
    DS_TOKEN(QColor, graphite, 35, 37, 40)
    DS_TOKEN(QColor, inkLight, 28, 28, 28)
    DS_TOKEN(QColor, inkDark, 242, 242, 242)
};

/// How a value travels to its target.
struct MotionCurve {
    // A gadget is copied as a value and has no signals, so QML reads both properties from its
    // copy. The macro leaves the access private, which is why public follows: with private fields
    // the struct could not be initialised from braces.
    Q_GADGET
    QML_VALUE_TYPE(motionCurve)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QEasingCurve easing MEMBER easing CONSTANT)

public:
    // Keep this field first: spring() and the fade token fill the struct by position.
    int duration = 0; ///< Milliseconds.
    // Maps the share of time passed to the share of the way travelled. A spring may pass 1 on the
    // way: with damping 0.72 it overshoots by about 4 percent.
    QEasingCurve easing;

    /// A spring let go from rest, until it has settled. `response` is its undamped period in seconds.
    static MotionCurve spring(qreal response, qreal dampingFraction);
};

// A spring's first number is its response, not its duration, which comes to about 1.1 times the
// response divided by the damping: page lasts 486 ms, segment 419, snappy 330 and keycap 214.
// Raising the damping therefore shortens the curve as well as calming it.
class MotionTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_COMPUTED_TOKEN(MotionCurve, page, MotionCurve::spring(0.38, 0.86))
    DS_COMPUTED_TOKEN(MotionCurve, segment, MotionCurve::spring(0.32, 0.84))
    DS_COMPUTED_TOKEN(MotionCurve, snappy, MotionCurve::spring(0.24, 0.80))
    DS_COMPUTED_TOKEN(MotionCurve, keycap, MotionCurve::spring(0.14, 0.72))
    DS_COMPUTED_TOKEN(MotionCurve, fade, MotionCurve{150, QEasingCurve::OutQuad})
};

/// The colours that follow the appearance, as ARGB for light and for dark.
class ColorTokens : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    DS_ADAPTIVE_COLOR(primary, 0xE0000000, 0xE6FFFFFF)
    DS_ADAPTIVE_COLOR(secondary, 0x8F000000, 0x99FFFFFF)
    DS_ADAPTIVE_COLOR(tertiary, 0x61000000, 0x61FFFFFF)
    DS_ADAPTIVE_COLOR(quaternary, 0x1A000000, 0x1FFFFFFF)
    DS_ADAPTIVE_COLOR(hairline, 0x1B000000, 0x1CFFFFFF)
    DS_ADAPTIVE_COLOR(separator, 0x14000000, 0x17FFFFFF)

    DS_ADAPTIVE_COLOR(window, 0xFFF6F6F7, 0xFF202022)
    DS_ADAPTIVE_COLOR(sidebar, 0xFFEAEAEC, 0xFF29292C)
    DS_ADAPTIVE_COLOR(content, 0xFFFFFFFF, 0xFF2A2A2D)
    DS_ADAPTIVE_COLOR(control, 0xFFFFFFFF, 0xFF4A4A4E)
    DS_ADAPTIVE_COLOR(field, 0xD9FFFFFF, 0x38000000)
    DS_ADAPTIVE_COLOR(glass, 0xFFF4F4F4, 0xFF2B2B2B)

    DS_ADAPTIVE_COLOR(accent, 0xFF0A72EE, 0xFF2E8FFF)
    DS_ADAPTIVE_COLOR(red, 0xFFE5342B, 0xFFFF5A50)
    DS_ADAPTIVE_COLOR(orange, 0xFFE67E00, 0xFFFF9F0A)
    DS_ADAPTIVE_COLOR(yellow, 0xFFE0A800, 0xFFFFD60A)
    DS_ADAPTIVE_COLOR(green, 0xFF1FA347, 0xFF32D15B)
    DS_ADAPTIVE_COLOR(teal, 0xFF1A9BAE, 0xFF45C4D8)
    DS_ADAPTIVE_COLOR(cyan, 0xFF1F9FD8, 0xFF5AC8F5)
    DS_ADAPTIVE_COLOR(blue, 0xFF0A72EE, 0xFF2E8FFF)
    DS_ADAPTIVE_COLOR(purple, 0xFFA04AD4, 0xFFC46CF4)
    DS_ADAPTIVE_COLOR(gray, 0xFF8E8E93, 0xFF98989D)

public:
    // Sets the appearance without a signal, as nothing can be connected yet.
    explicit ColorTokens(bool isDark = false) : m_isDark(isDark) {}
    // Setting the value it already has emits nothing, so bindings are not evaluated again for no
    // reason.
    void setDark(bool isDark);

Q_SIGNALS:
    // The macro names this signal as the NOTIFY of each colour, so one emission refreshes all
    // bindings to them.
    void changed();

private:
    bool m_isDark;
};
