/*
 * Draws a helper's small face with an optional progress ring, status dot, initials and badge. The
 * setters store state, signal and ask for a repaint; CompactFaceStyle turns that state into
 * colours, opacities and flags at drawing time. draw lays out the ring and dot on the full square
 * and hands the smaller inner square to drawBody. A NaN progress means there is no ring.
 */
#include "CompactFace.h"

#include "Faces/FaceMetrics.h"
#include "Faces/FacePainter.h"
#include "home/HomeCopy.h"

#include <QPainter>

#include <cmath>

namespace {
// Read in both directions, by status and setStatus, so a status added here works for both.
const std::pair<GoalStatus::Case, const char *> statusWords[] = {
    {GoalStatus::Case::needs, "needs"},     {GoalStatus::Case::waiting, "waiting"}, {GoalStatus::Case::quiet, "quiet"},
    {GoalStatus::Case::onTrack, "onTrack"}, {GoalStatus::Case::paused, "paused"},   {GoalStatus::Case::done, "done"},
    {GoalStatus::Case::missed, "missed"},
};
} // namespace

CompactFace::CompactFace(QQuickItem *parent) : FaceItem(parent)
{ }

double CompactFace::ringWidth(double size)
{
    // Halves round away from zero, as std::round does.
    return std::max(std::round(size * 0.07), 2.0);
}

void CompactFace::setProgress(double progress)
{
    // NaN never equals itself, so the second test keeps setting "no ring" again from signalling.
    // Values outside 0 to 1 are stored as given and limited only when drawn.
    if (m_progress == progress || (std::isnan(m_progress) && std::isnan(progress)))
        return;
    m_progress = progress;
    Q_EMIT compactChanged();
    update();
}

QString CompactFace::status() const
{
    for (const auto &[kind, word] : statusWords)
        if (kind == m_status)
            return QString::fromLatin1(word);
    return {};
}

void CompactFace::setStatus(const QString &word)
{
    // An unknown or empty word falls back to onTrack. The match is exact, including case.
    GoalStatus::Case kind = GoalStatus::Case::onTrack;
    for (const auto &[k, w] : statusWords)
        if (word == QLatin1String(w))
            kind = k;
    if (m_status == kind)
        return;
    m_status = kind;
    Q_EMIT compactChanged();
    update();
}

void CompactFace::setWatch(bool on)
{
    if (m_watch == on)
        return;
    m_watch = on;
    Q_EMIT compactChanged();
    update();
}

void CompactFace::setWristDown(bool on)
{
    if (m_wristDown == on)
        return;
    m_wristDown = on;
    Q_EMIT compactChanged();
    update();
}

CompactFaceStyle CompactFace::style() const
{
    return CompactFaceStyle::make(m_status, facesOn(), m_wristDown, m_watch, colour(), size());
}

void CompactFace::draw(QPainter &painter, double s)
{
    // Built from the side being drawn, where style() uses the item's size.
    const CompactFaceStyle st = CompactFaceStyle::make(m_status, facesOn(), m_wristDown, m_watch, colour(), s);
    const bool ring = !std::isnan(m_progress);
    const double rw = ring ? ringWidth(s) : 0;
    // The face gives up the ring on both sides plus a tenth of the size as a gap. At 40 the ring
    // is 3 wide, leaving 40 - 6 - 4 = 30, centred by an offset of 5.
    const double side = ring ? s - 2 * rw - 0.1 * s : s;
    if (ring) {
        // A pen straddles its path, so the circle is inset by half the ring's width to keep the
        // stroke inside the square.
        const QRectF circle(rw / 2, rw / 2, s - rw, s - rw);
        painter.save();
        painter.setOpacity(st.ringOpacity);
        painter.setBrush(Qt::NoBrush);
        QPen track(m_ringTrack, rw, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        track.setMiterLimit(10);
        painter.setPen(track);
        painter.drawEllipse(circle);
        // Goes over the full track, so the track shows only where progress has not reached.
        painter.setPen(QPen(m_jade, rw, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        FacePainter::ringArc(painter, circle, std::clamp(m_progress, 0.0, 1.0));
        painter.restore();
    }
    painter.save();
    painter.translate((s - side) / 2, (s - side) / 2);
    drawBody(painter, st, side);
    painter.restore();
    // Drawn after the body so that the dot lies on top. It is placed from the full square, not the
    // inner one.
    if (st.showsDot) {
        const double d = FaceMetrics::dotDiameter(s);
        // The minimum of 2 matters only without a ring, when rw is 0.
        const QPointF centre = FaceMetrics::cornerPoint(s, std::max(rw, 2.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(FaceMetrics::colour(st.dotColour));
        painter.drawEllipse(centre, d / 2, d / 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(FaceMetrics::colour(st.dotRim), std::max(d * 0.125, 1.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawEllipse(centre, d / 2, d / 2);
    }
}

void CompactFace::drawBody(QPainter &painter, const CompactFaceStyle &st, double f)
{
    const HelperShapeLook look = HelperShapes::look(helperShape());
    const QRectF face(0, 0, f, f);
    // The compact face reads its outline afresh each time it is drawn.
    const QPainterPath outline = FacePainter::stretched(SVGPath::parse(look.path), face);
    const QColor body = FaceMetrics::colour(st.bodyColour);
    const QColor ink = FaceMetrics::colour(st.featureInk);
    // Limits the fill's opacity to the fill, so the outline and features below are not faded by
    // it.
    painter.save();
    painter.setOpacity(st.fillOpacity);
    painter.fillPath(outline, body);
    painter.restore();
    if (st.outlineWidth > 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(body, st.outlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPath(outline);
    }
    if (st.showsFeatures)
        FacePainter::features(painter, look, face, f, 2 * st.mouthDepth, ink);
    if (st.showsInitials)
        FacePainter::fittedText(painter, face, initials(title()), FacePainter::semibold(f * 0.3, false), ink);
    if (st.showsBadge) {
        // Sits in the bottom right corner: a face of 30 gets a badge of 10.2 starting at 19.8,
        // with its letter at 6.12. It comes last, so it covers the features beneath it.
        const double b = f * 0.34;
        const QRectF badge(f - b, f - b, b, b);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_card);
        painter.drawEllipse(badge);
        FacePainter::fittedText(painter, badge, initial(), FacePainter::semibold(b * 0.6, false),
                                FaceMetrics::colour(QString::fromLatin1(FaceMetrics::ink)));
    }
}
