#pragma once
#include "Theme/Palette.h"
#include "Theme/TypeSize.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QSettings;

// The theme every screen paints with: palette colours that follow the
// desktop's light or dark preference, fixed colours, fonts at the app's text
// scale, the text-size step, reduce motion and icons. QML sees it as "Calm".
class Calm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark NOTIFY appearanceChanged)
    Q_PROPERTY(QString paletteName READ paletteName NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ground READ ground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor glowJade READ glowJade NOTIFY appearanceChanged)
    Q_PROPERTY(QColor glowBlue READ glowBlue NOTIFY appearanceChanged)
    Q_PROPERTY(QColor card READ card NOTIFY appearanceChanged)
    Q_PROPERTY(QColor cardEdge READ cardEdge NOTIFY appearanceChanged)
    Q_PROPERTY(QColor list READ list NOTIFY appearanceChanged)
    Q_PROPERTY(QColor listEdge READ listEdge NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY appearanceChanged)
    Q_PROPERTY(QColor slate READ slate NOTIFY appearanceChanged)
    Q_PROPERTY(QColor jadeText READ jadeText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor alert READ alert NOTIFY appearanceChanged)
    Q_PROPERTY(QColor jade READ jade NOTIFY appearanceChanged)
    Q_PROPERTY(QColor secondaryFill READ secondaryFill NOTIFY appearanceChanged)
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY appearanceChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY appearanceChanged)
    Q_PROPERTY(QColor mist READ mist NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ringTrack READ ringTrack NOTIFY appearanceChanged)
    Q_PROPERTY(QColor pausedGrey READ pausedGrey NOTIFY appearanceChanged)
    Q_PROPERTY(QColor opaqueCard READ opaqueCard NOTIFY appearanceChanged)
    Q_PROPERTY(QColor softCard READ softCard NOTIFY appearanceChanged)
    Q_PROPERTY(QColor chiefMarkFill READ chiefMarkFill NOTIFY appearanceChanged)
    Q_PROPERTY(QColor chiefMarkInk READ chiefMarkInk NOTIFY appearanceChanged)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor fixedInk READ fixedInk CONSTANT)
    Q_PROPERTY(QColor fixedJade READ fixedJade CONSTANT)
    Q_PROPERTY(QColor fixedSlate READ fixedSlate CONSTANT)
    Q_PROPERTY(QColor toastAction READ toastAction CONSTANT)
    Q_PROPERTY(QColor toastFill READ toastFill CONSTANT)
    Q_PROPERTY(QColor toastEdge READ toastEdge CONSTANT)
    Q_PROPERTY(QColor toastShadow READ toastShadow CONSTANT)
    Q_PROPERTY(QColor onFill READ onFill CONSTANT)
    Q_PROPERTY(QColor modalDim READ modalDim NOTIFY appearanceChanged)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY appearanceChanged)

    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(TypeStep typeSize READ typeSize NOTIFY textScaleChanged)
    Q_PROPERTY(bool accessibilitySize READ accessibilitySize NOTIFY textScaleChanged)
    Q_PROPERTY(QFont display READ display NOTIFY textScaleChanged)
    Q_PROPERTY(QFont title READ title NOTIFY textScaleChanged)
    Q_PROPERTY(QFont heading READ heading NOTIFY textScaleChanged)
    Q_PROPERTY(QFont body READ body NOTIFY textScaleChanged)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong NOTIFY textScaleChanged)
    Q_PROPERTY(QFont subhead READ subhead NOTIFY textScaleChanged)
    Q_PROPERTY(QFont subheadStrong READ subheadStrong NOTIFY textScaleChanged)
    Q_PROPERTY(QFont footnote READ footnote NOTIFY textScaleChanged)
    Q_PROPERTY(QFont eyebrow READ eyebrow NOTIFY textScaleChanged)
    Q_PROPERTY(QFont code READ code NOTIFY textScaleChanged)
    Q_PROPERTY(QFont codeUnscaled READ codeUnscaled CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    enum Weight { Light, Regular, Medium, Semibold };
    Q_ENUM(Weight)
    // The text style a font follows; on the desktop every style scales alike.
    enum TextStyle {
        LargeTitle,
        Title,
        Title2,
        Title3,
        Headline,
        Body,
        Callout,
        Subheadline,
        Footnote,
        Caption,
        Caption2
    };
    Q_ENUM(TextStyle)
    enum TypeStep {
        Large = TypeSize::Large,
        XLarge = TypeSize::XLarge,
        XXLarge = TypeSize::XXLarge,
        XXXLarge = TypeSize::XXXLarge,
        Accessibility1 = TypeSize::Accessibility1,
    };
    Q_ENUM(TypeStep)

    // No default constructor: Qt 6.4 would prefer it to `create` for the singleton.
    explicit Calm(QObject *parent);
    ~Calm() override;
    static Calm *create(QQmlEngine *engine, QJSEngine *);

    // The palette in force: the desktop's preference, else the lightness of
    // the platform's window colour.
    const Palette &palette() const;
    bool dark() const { return m_dark; }
    QString paletteName() const { return palette().name; }
    // Tests and a window of fixed appearance may force one; unset follows the desktop.
    void forceDark(std::optional<bool> dark);

#define CALM_PALETTE_GETTER(field)                                                                                     \
    QColor field() const                                                                                               \
    {                                                                                                                  \
        return colour(palette().field);                                                                                \
    }
    CALM_PALETTE_GETTER(ground)
    CALM_PALETTE_GETTER(glowJade)
    CALM_PALETTE_GETTER(glowBlue)
    CALM_PALETTE_GETTER(card)
    CALM_PALETTE_GETTER(cardEdge)
    CALM_PALETTE_GETTER(list)
    CALM_PALETTE_GETTER(listEdge)
    CALM_PALETTE_GETTER(ink)
    CALM_PALETTE_GETTER(slate)
    CALM_PALETTE_GETTER(jadeText)
    CALM_PALETTE_GETTER(alert)
    CALM_PALETTE_GETTER(jade)
    CALM_PALETTE_GETTER(secondaryFill)
    CALM_PALETTE_GETTER(divider)
    CALM_PALETTE_GETTER(shadow)
    CALM_PALETTE_GETTER(mist)
    CALM_PALETTE_GETTER(ringTrack)
    CALM_PALETTE_GETTER(pausedGrey)
#undef CALM_PALETTE_GETTER
    QColor opaqueCard() const
    {
        return colour(palette().opaqueCard());
    }
    // Behind a card that sits back: the card colour at 0.6 of its opacity.
    QColor softCard() const;
    // Under a row or button the pointer is over: the chosen one's fill at half
    // its opacity, so a hovered row never looks more chosen than the chosen one.
    QColor hoverFill() const;
    QColor chiefMarkFill() const;
    QColor chiefMarkInk() const;
    QColor mint() const;
    QColor fixedInk() const;
    QColor fixedJade() const;
    QColor fixedSlate() const;
    // The undo label on the dark toast.
    QColor toastAction() const;
    // The dark toast's fill, its hairline edge and its shadow, in both appearances.
    QColor toastFill() const;
    QColor toastEdge() const;
    QColor toastShadow() const;
    // Words and marks on a strong fill: jade buttons and bubbles, the dark toast.
    QColor onFill() const;
    // Behind a modal sheet or dialog, in both appearances.
    QColor modalDim() const;
    // The keyboard focus mark: the jade that reads as text on the ground, in either palette.
    QColor focusRing() const { return jadeText(); }
    static QColor colour(const RGBA &value);

    double textScale() const
    {
        return m_textScale;
    }
    // Snapped to the nearest text-scale step; follows the window's text size when there is one.
    void setTextScale(double scale);
    TypeStep typeSize() const;
    bool accessibilitySize() const;

    // Albert Sans of the weight at size x text scale, rounded half away from zero.
    QFont font(Weight weight, TextStyle style, double size) const;
    // The same, but never larger than the text-size step `cap` allows.
    QFont fontUpTo(Weight weight, TextStyle style, double size, TypeStep cap) const;
    // The same at a given scale. Views pass `Calm.textScale`: a binding that
    // reads it follows a change of text size, a call alone would not.
    Q_INVOKABLE QFont font(Weight weight, TextStyle style, double size, double scale) const;
    Q_INVOKABLE QFont fontUpTo(Weight weight, TextStyle style, double size, TypeStep cap, double scale) const;
    // A length that grows with the text, not rounded.
    Q_INVOKABLE double scaled(double length) const
    {
        return length * m_textScale;
    }
    // Pixel size of `size` at the text scale; the rule every font follows.
    static int pixelSize(double size, double scale);
    // The faces the home's first screen sets its text in, at `scale`, commonest first.
    static QList<QFont> commonFonts(double scale);

    QFont display() const;
    QFont title() const
    {
        return font(Light, Title, 24);
    }
    QFont heading() const
    {
        return font(Semibold, Title3, 19);
    }
    QFont body() const
    {
        return font(Regular, Body, 17);
    }
    QFont bodyStrong() const
    {
        return font(Semibold, Body, 17);
    }
    QFont subhead() const
    {
        return font(Regular, Subheadline, 15);
    }
    QFont subheadStrong() const
    {
        return font(Semibold, Subheadline, 15);
    }
    QFont footnote() const
    {
        return font(Regular, Footnote, 13);
    }
    QFont eyebrow() const;
    // Text shown as it is stored (a skill's text, a test's name): the system's
    // monospaced face at caption size, with the text scale or without it.
    QFont code() const;
    QFont codeUnscaled() const;

    // The person's choice when made, else the desktop's animation switch.
    bool reduceMotion() const;
    void setReduceMotion(bool reduce);

    // The image URL of a symbol drawn in `colour`; an unmapped symbol logs a
    // warning (which fails any view test) and gives an empty URL.
    Q_INVOKABLE QUrl icon(const QString &symbol, const QColor &colour) const;

Q_SIGNALS:
    void appearanceChanged();
    void textScaleChanged();
    void reduceMotionChanged();

private:
    void updateDark();

    QSettings &settings() const;

    bool m_dark = false;
    std::optional<bool> m_forcedDark;
    double m_textScale = 1.0;
    // Kept: every animated item asks for reduce motion while the window is
    // made, and a new QSettings each time costs more than the item itself.
    mutable std::unique_ptr<QSettings> m_settings;
};
