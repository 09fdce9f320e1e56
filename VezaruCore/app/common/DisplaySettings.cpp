/*
 * Moves the text size along the steps of TextScale, with setTextScale as the one path that stores
 * a change and signals it.
 */
#include "app/common/DisplaySettings.h"

#include "base/TextScale.h"

#include <QSettings>

DisplaySettings::DisplaySettings(QSettings *defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_textScale(TextScale::load(*defaults))
{
}

void DisplaySettings::setTextScale(double value)
{
    const double scale = TextScale::nearest(value);
    if (scale == m_textScale)
        return;
    // Set before the signal, so that listeners reading the size or the can-grow and can-shrink
    // answers get the new step.
    m_textScale = scale;
    TextScale::store(*m_defaults, scale);
    Q_EMIT textScaleChanged();
}

void DisplaySettings::biggerText()
{
    if (canGrowText())
        setTextScale(TextScale::larger(m_textScale));
}

void DisplaySettings::smallerText()
{
    if (canShrinkText())
        setTextScale(TextScale::smaller(m_textScale));
}

bool DisplaySettings::canGrowText() const
{
    return TextScale::canGrow(m_textScale);
}

bool DisplaySettings::canShrinkText() const
{
    return TextScale::canShrink(m_textScale);
}
