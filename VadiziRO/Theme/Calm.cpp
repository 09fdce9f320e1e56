/*
 * Turns the desktop's appearance, the window's text size and a stored motion choice into the
 * colours, fonts and flags that views bind to. Signals from DesktopAppearance and DisplaySettings
 * end in updateDark() or setTextScale(), which store the new value and emit only when it differs.
 * Palette colours are not cached: each getter asks palette(), which picks by m_dark, so one
 * appearanceChanged refreshes them together. Fonts made here get their pixel size from
 * pixelSize(), so rounding and limits are the same everywhere.
 */
#include "Theme/Calm.h"

#include "Theme/DesktopAppearance.h"
#include "Theme/Fonts.h"
#include "Theme/IconProvider.h"
#include "Theme/Icons.h"
#include "app/common/DisplaySettings.h"
#include "app/common/ShownWindow.h"
#include "base/TextScale.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QSettings>

#include <cmath>

namespace {
// The name the choice is stored under between runs; changing it would make choices already saved
// go unread.
constexpr char reduceMotionKey[] = "vezaru.reduceMotion";

// Replaces the alpha and does not multiply it. Callers that want a share of the present opacity
// multiply first, as softCard() does.
QColor faded(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// Goes through the same hex reader as RGBA::hex, so a mistyped literal does not fail: it comes out
// as opaque black.
QColor fixed(const char *hex)
{
    return Calm::colour(ColorMath::rgba(QString::fromLatin1(hex), 1.0));
}

// A plain cast would not do: Calm's weights count from 0 to 3, while Qt's are on a scale where
// Normal is 400. With no default case, the compiler can warn when a new weight is not handled.
QFont::Weight qtWeight(Calm::Weight weight)
{
    switch (weight) {
    case Calm::Light:
        return QFont::Light;
    case Calm::Medium:
        return QFont::Medium;
    case Calm::Semibold:
        return QFont::DemiBold;
    case Calm::Regular:
        break;
    }
    return QFont::Normal;
}
QFont face(Calm::Weight weight, double size, double scale)
{
    QFont result(QString::fromLatin1(Fonts::family));
    result.setPixelSize(Calm::pixelSize(size, scale));
    result.setWeight(qtWeight(weight));
    return result;
}
} // namespace

Calm::Calm(QObject *parent) : QObject(parent)
{
    Fonts::registerBundled();
    DesktopAppearance *desktop = DesktopAppearance::shared();
    QObject::connect(desktop, &DesktopAppearance::schemeChanged, this, &Calm::updateDark);
    QObject::connect(desktop, &DesktopAppearance::animationsChanged, this, &Calm::reduceMotionChanged);
    // DesktopAppearance signals only changes, so the value it already holds has to be read once
    // here.
    updateDark();
    if (DisplaySettings *display = ShownWindow::display()) {
        m_textScale = display->textScale();
        // The captured pointer stays valid because the lambda runs only on a signal from display
        // itself, and the connection ends when either object is destroyed.
        QObject::connect(display, &DisplaySettings::textScaleChanged, this,
                         [this, display] { setTextScale(display->textScale()); });
    }
}

Calm::~Calm() = default;

Calm *Calm::create(QQmlEngine *engine, QJSEngine *)
{
    // The provider belongs to the engine, which takes ownership of it. The check keeps a provider
    // already registered under this id from being replaced.
    if (engine && !engine->imageProvider(IconProvider::id))
        engine->addImageProvider(IconProvider::id, new IconProvider);
    return new Calm(nullptr);
}

const Palette &Calm::palette() const
{
    return m_dark ? Palette::dark() : Palette::light();
}

// Passing an empty optional lifts the force, and updateDark() then goes back to the desktop's
// scheme.
void Calm::forceDark(std::optional<bool> dark)
{
    m_forcedDark = dark;
    updateDark();
}

// A forced value wins, then the desktop's stated scheme, then the window colour.
void Calm::updateDark()
{
    bool dark = false;
    if (m_forcedDark) {
        dark = *m_forcedDark;
    } else {
        switch (DesktopAppearance::shared()->scheme()) {
        case DesktopAppearance::Scheme::Dark:
            dark = true;
            break;
        case DesktopAppearance::Scheme::Light:
            dark = false;
            break;
        case DesktopAppearance::Scheme::NoPreference:
            // Judges by the lightness of the window colour: #202020 has about 0.13 and counts as
            // dark, #F0F0F0 about 0.94 and counts as light.
            dark = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
            break;
        }
    }
    // A change of scheme need not change the result: from no preference to Light over a light
    // window, nothing is emitted.
    if (dark == m_dark)
        return;
    // Stored before the signal, because bindings read palette() again while it is being emitted.
    m_dark = dark;
    Q_EMIT appearanceChanged();
}

QColor Calm::colour(const RGBA &value)
{
    return QColor::fromRgbF(float(value.r), float(value.g), float(value.b), float(value.a));
}

// Chosen by the palette's name, as in chiefMarkInk(): the two must switch together, or the mark
// would have dark ink on a dark fill.
QColor Calm::chiefMarkFill() const
{
    return fixed(palette().name == QLatin1String("dark") ? "#E6EFEC" : "#172321");
}

QColor Calm::chiefMarkInk() const
{
    return fixed(palette().name == QLatin1String("dark") ? "#172321" : "#FFFFFF");
}

QColor Calm::mint() const
{
    return fixed("#86C6B6");
}

QColor Calm::fixedInk() const
{
    return fixed("#172321");
}

QColor Calm::fixedJade() const
{
    return fixed("#1F7A69");
}

QColor Calm::fixedSlate() const
{
    return fixed("#4F625F");
}

QColor Calm::toastAction() const
{
    return fixed("#9FE3D1");
}

QColor Calm::onFill() const
{
    return fixed("#FFFFFF");
}

QColor Calm::toastFill() const
{
    return faded(fixedInk(), 0.96);
}

QColor Calm::toastEdge() const
{
    return faded(onFill(), 0.14);
}

QColor Calm::toastShadow() const
{
    return faded(QColor(Qt::black), 0.25);
}

// Scales the card's own opacity, so a card at 0.5 gives 0.3 and an opaque one 0.6.
QColor Calm::softCard() const
{
    const QColor base = card();
    return faded(base, base.alphaF() * 0.6);
}

QColor Calm::hoverFill() const
{
    const QColor base = secondaryFill();
    return faded(base, base.alphaF() * 0.5);
}

QColor Calm::modalDim() const
{
    // On the dark ground a light veil of black hardly shows: the page behind
    // a sheet is dimmed as plainly in dark as in light.
    return Calm::colour(ColorMath::rgba(QStringLiteral("#000000"), m_dark ? 0.55 : 0.25));
}

void Calm::setTextScale(double scale)
{
    // Compared after snapping, so two requests that land on the same step emit no second signal.
    const double snapped = TextScale::nearest(scale);
    if (snapped == m_textScale)
        return;
    m_textScale = snapped;
    Q_EMIT textScaleChanged();
}

Calm::TypeStep Calm::typeSize() const
{
    // The cast holds because TypeStep takes its values from TypeSize; a step added there needs its
    // twin in Calm.h.
    return TypeStep(TypeSize::fromScale(m_textScale));
}

bool Calm::accessibilitySize() const
{
    return TypeSize::isAccessibility(TypeSize::fromScale(m_textScale));
}

// 15 at scale 1.5 is 22.5 and gives 23. The result lies between 1 and 4096, as QFont rejects pixel
// sizes of zero or less; infinity gives 1, not 4096.
int Calm::pixelSize(double size, double scale)
{
    const double value = std::round(size * scale);
    // NaN and huge sizes never reach the integer conversion.
    if (!std::isfinite(value) || value < 1)
        return 1;
    return value > 4096 ? 4096 : int(value);
}

QFont Calm::font(Weight weight, TextStyle style, double size) const
{
    return font(weight, style, size, m_textScale);
}

QFont Calm::font(Weight weight, TextStyle, double size, double scale) const
{
    return face(weight, size, scale);
}

QList<QFont> Calm::commonFonts(double scale)
{
    // Weight and size: those the home's first screen sets its text in.
    static constexpr std::pair<Weight, double> faces[] = {
        {Regular, 15},  {Regular, 13},  {Semibold, 15}, {Regular, 17},  {Semibold, 17},
        {Regular, 14},  {Medium, 15},   {Semibold, 12}, {Semibold, 19}, {Semibold, 28},
        {Semibold, 22}, {Semibold, 16}, {Light, 36},
    };
    QList<QFont> fonts;
    for (const auto &[weight, size] : faces)
        fonts.append(face(weight, size, scale));
    return fonts;
}

QFont Calm::fontUpTo(Weight weight, TextStyle style, double size, TypeStep cap) const
{
    return fontUpTo(weight, style, size, cap, m_textScale);
}

QFont Calm::fontUpTo(Weight weight, TextStyle style, double size, TypeStep cap, double scale) const
{
    QFont result = font(weight, style, size, scale);
    // Caps the scale, not the finished size. If the cap stood for 1.5, a 17 asked for at scale 2
    // would become 26 instead of 34.
    result.setPixelSize(pixelSize(size, std::min(scale, TypeSize::scaleOf(TypeSize::Step(cap)))));
    return result;
}

QFont Calm::display() const
{
    QFont result = font(Light, LargeTitle, 36);
    // An absolute distance of -0.035 times the base size of 36. It stays the same when the text
    // scale enlarges the letters.
    result.setLetterSpacing(QFont::AbsoluteSpacing, -1.26);
    return result;
}

QFont Calm::eyebrow() const
{
    // The tracking stays 1.68 at every text scale.
    QFont result = font(Semibold, Caption, 12);
    result.setLetterSpacing(QFont::AbsoluteSpacing, 1.68);
    result.setCapitalization(QFont::AllUppercase);
    return result;
}

QFont Calm::code() const
{
    QFont result = codeUnscaled();
    result.setPixelSize(pixelSize(12, m_textScale));
    return result;
}

QFont Calm::codeUnscaled() const
{
    // The fontconfig alias, not the platform theme's fixed font: a platform
    // without a theme would answer with the proportional default.
    QFont result(QStringLiteral("monospace"));
    result.setStyleHint(QFont::Monospace);
    result.setPixelSize(12);
    return result;
}

// QSettings() takes the application's and organisation's names as they are at that moment, so they
// must be set before the first call.
QSettings &Calm::settings() const
{
    // Settings objects of one file share its values in this process, so a
    // kept one still sees a choice written through another.
    if (!m_settings)
        m_settings = std::make_unique<QSettings>();
    return *m_settings;
}

bool Calm::reduceMotion() const
{
    const QVariant chosen = settings().value(QLatin1String(reduceMotionKey));
    // An invalid value means nothing was stored; a stored false is valid and overrides the
    // desktop.
    if (chosen.isValid())
        return chosen.toBool();
    const std::optional<bool> animations = DesktopAppearance::shared()->animations();
    // While the desktop has given no answer, motion is not reduced.
    return animations.has_value() && !*animations;
}

void Calm::setReduceMotion(bool reduce)
{
    // Read before the write, since afterwards it would return the new choice. The value is stored
    // even when it equals the one in force: from then on the desktop's switch no longer decides.
    const bool before = reduceMotion();
    settings().setValue(QLatin1String(reduceMotionKey), reduce);
    if (before != reduce)
        Q_EMIT reduceMotionChanged();
}

QUrl Calm::icon(const QString &symbol, const QColor &colour) const
{
    if (Icons::file(symbol).isEmpty()) {
        qWarning("no icon is mapped for the symbol \"%s\"", qPrintable(symbol));
        return {};
    }
    // A data URL of the tinted SVG: it needs no image provider on the engine.
    return QUrl(QStringLiteral("data:image/svg+xml;base64,")
                + QString::fromLatin1(IconProvider::svg(symbol, colour).toBase64()));
}
