/*
 * Paints a helper's face in two layers, the filled outline and then the features, both fitted to
 * the same square. The paused flag switches fill, ink and mouth together, so one setter changes
 * the whole look.
 */
#include "AgentFace.h"

#include "Faces/FacePainter.h"
#include "Faces/HelperMark.h"

#include <QPainter>

AgentFace::AgentFace(QQuickItem *parent) : FaceItem(parent)
{ }

void AgentFace::setPaused(bool paused)
{
    // Setting the same value again stops here, so it does not reach changed().
    if (paused == m_paused)
        return;
    m_paused = paused;
    changed();
}

QColor AgentFace::fill() const
{
    if (m_paused)
        return m_grey;
    QString hex = colour().isEmpty() ? HelperShapes::look(helperShape()).colour : colour();
    // Strips every leading and trailing "#", so "#1A2B3C" is parsed as 1A2B3C.
    while (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    while (hex.endsWith(QLatin1Char('#')))
        hex.chop(1);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    // Text that is not hexadecimal gives black. The mask keeps the low 24 bits, so "FF1A2B3C" also
    // paints as 1A2B3C, and the colour is opaque.
    return QColor::fromRgb(ok ? value & 0xFFFFFF : 0);
}

QColor AgentFace::ink() const
{
    return m_paused ? QColor(0x4F, 0x62, 0x5F) : QColor(0x17, 0x23, 0x21);
}

void AgentFace::draw(QPainter &painter, double s)
{
    const HelperShapeLook look = HelperShapes::look(helperShape());
    const QRectF face(0, 0, s, s);
    // The outline goes first, or its fill would cover the eyes and mouth.
    painter.fillPath(FacePainter::centred(HelperShapes::segments(helperShape()), face), fill());
    const auto mood = m_paused ? HelperMark::Mood::paused : HelperMark::Mood::normal;
    FacePainter::features(painter, look, face, s, HelperMark::mouthDepth(mood), ink());
}
