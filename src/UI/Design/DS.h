#pragma once

#include "Support/Observable.h"
#include "UI/Design/Tokens.h"

#include <QQuickItem>

/// The design tokens: `DS.Space.xs` in QML, `DS::Space::xs` in C++.
class DS : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(SpaceTokens* Space READ space CONSTANT)
    Q_PROPERTY(RadiusTokens* Radius READ radius CONSTANT)
    Q_PROPERTY(SizeTokens* Size READ size CONSTANT)
    Q_PROPERTY(TypoTokens* Typo READ typo CONSTANT)
    Q_PROPERTY(PaletteTokens* Palette READ palette CONSTANT)
    Q_PROPERTY(MotionTokens* Motion READ motion CONSTANT)
    Q_PROPERTY(ColorTokens* Color READ color CONSTANT)
    OBSERVABLE_READONLY(bool, isDark, setDark)
    OBSERVABLE_READONLY(bool, reducesMotion, setReducesMotion)
    Q_PROPERTY(bool isSnapshot READ isSnapshot CONSTANT)

public:
    using Space = SpaceTokens;
    using Radius = RadiusTokens;
    using Size = SizeTokens;
    using Typo = TypoTokens;
    using Palette = PaletteTokens;
    using Motion = MotionTokens;

    DS();

    /// The colours of the present appearance, for items that paint themselves.
    static ColorTokens colors();
    static bool isSnapshot();

    Q_INVOKABLE static QFont font(qreal size, int weight = QFont::Normal) { return Typo::system(size, weight); }
    Q_INVOKABLE static QFont mono(qreal size, int weight = QFont::Normal) { return Typo::monospaced(size, weight); }

    /// The colour with its own opacity multiplied.
    Q_INVOKABLE static QColor alpha(QColor color, qreal opacity);
    Q_INVOKABLE static QColor grey(qreal white, qreal opacity = 1);
    Q_INVOKABLE static MotionCurve spring(qreal response, qreal damping) {
        return MotionCurve::spring(response, damping);
    }
    Q_INVOKABLE static bool hasCompositor();

    /// For an item whose height depends on its width; see LayoutRepair.
    Q_INVOKABLE static void repairLayoutsAround(QQuickItem* item);
    /// Keeps a secure field's text from assistive technology.
    Q_INVOKABLE static void protectSecretField(QQuickItem* field);

private:
    SpaceTokens* space() { return &m_space; }
    RadiusTokens* radius() { return &m_radius; }
    SizeTokens* size() { return &m_size; }
    TypoTokens* typo() { return &m_typo; }
    PaletteTokens* palette() { return &m_palette; }
    MotionTokens* motion() { return &m_motion; }
    ColorTokens* color() { return &m_color; }

    SpaceTokens m_space;
    RadiusTokens m_radius;
    SizeTokens m_size;
    TypoTokens m_typo;
    PaletteTokens m_palette;
    MotionTokens m_motion;
    ColorTokens m_color;
};
