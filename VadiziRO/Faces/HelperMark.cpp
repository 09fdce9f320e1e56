/*
 * Draws a goal's helper in layers: progress ring, body, features or initials, needs dot, then
 * badge. Below 32 points the ring, dot and badge are left out. setGoal() copies a goal into the
 * separate properties, and a progress change either shows at once or runs an animation. m_progress
 * holds the target and m_shown the value the ring is drawn from, so the two differ while the arc
 * moves.
 */
#include "HelperMark.h"

#include "Faces/FaceMetrics.h"
#include "Faces/FacePainter.h"
#include "goals/HomeGoal.h"
#include "home/HomeCopy.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

HelperMark::HelperMark(QQuickItem *parent) : FaceItem(parent)
{
    // Close to a critically damped spring of 0.4 s.
    m_arc.setDuration(400);
    m_arc.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_arc, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        Q_EMIT markChanged();
        update();
    });
}

// These are control point offsets for features(), so the visible drop is half: 13 bends the mouth
// by 6.5 units.
double HelperMark::mouthDepth(Mood mood)
{
    switch (mood) {
    case Mood::normal:
        return 5.2;
    case Mood::done:
        return 13;
    case Mood::paused:
        return 0;
    }
    return 0;
}

void HelperMark::setGoal(const HomeGoal &goal)
{
    setHelperShape(goal.helper.shape);
    setColour(goal.helper.colour);
    setInitial(goal.helper.initial);
    setName(goal.helper.name);
    setTitle(goal.title);
    setProgress(goal.progress.fraction);
    setNeedsYou(goal.status.kind == GoalStatus::Case::needs);
    setPaused(goal.status.kind == GoalStatus::Case::paused);
    setDone(goal.status.kind == GoalStatus::Case::done);
    setMuted(goal.progress.state == u"missed");
}

void HelperMark::componentComplete()
{
    FaceItem::componentComplete();
    m_shown = m_progress; // the first value shows at once
}

void HelperMark::setProgress(double progress)
{
    if (!std::isfinite(progress))
        progress = 0;
    if (m_progress == progress)
        return;
    m_progress = progress;
    // A running animation would otherwise go on writing its old course into m_shown.
    m_arc.stop();
    if (!isComponentComplete() || m_reduceMotion || !window()) {
        m_shown = progress;
    } else {
        // Starts from what is on screen, so a change made midway carries on from there without a
        // jump.
        m_arc.setStartValue(m_shown);
        m_arc.setEndValue(progress);
        // m_arc is the timer's context object, so the call is dropped if the item goes away within
        // the 60 ms.
        QTimer::singleShot(60, &m_arc, [this] { m_arc.start(); });
    }
    Q_EMIT markChanged();
    update();
}

void HelperMark::setFlag(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT markChanged();
    update();
}

QColor HelperMark::faceColour() const
{
    if (m_paused)
        return m_pausedGrey;
    const QString hex = colour().isEmpty() ? HelperShapes::look(helperShape()).colour : colour();
    return FaceMetrics::colour(hex);
}

void HelperMark::draw(QPainter &painter, double s)
{
    const HelperShapeLook look = HelperShapes::look(helperShape());
    const bool detail = s >= 32;
    const double inner = faceSide(s);
    if (detail) {
        // The inset of 2 is half the line width, so the ring's outer edge just touches the square:
        // at 44 the radius is 20 and the line reaches 22.
        const QRectF circle(2, 2, s - 4, s - 4);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_ringTrack, 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawEllipse(circle);
        const QColor arc = m_muted ? m_pausedGrey : FaceMetrics::colour(QString::fromLatin1(FaceMetrics::jade));
        // Saved so that the dimming covers the arc only; the body and later layers are not painted
        // at half opacity.
        painter.save();
        painter.setOpacity(m_wristDimmed ? 0.5 : 1);
        painter.setPen(QPen(arc, 4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        FacePainter::ringArc(painter, circle, m_done ? 1 : std::min(m_shown, 1.0));
        painter.restore();
    }

    const QRectF face((s - inner) / 2, (s - inner) / 2, inner, inner);
    const QPainterPath body = FacePainter::stretched(HelperShapes::segments(helperShape()), face);
    if (m_wristDimmed) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(faceColour(), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(faceColour());
    }
    painter.drawPath(body);

    // Paused wins over done when both are set.
    const Mood mood = m_paused ? Mood::paused : m_done ? Mood::done : Mood::normal;
    const QColor fixedInk = FaceMetrics::colour(QString::fromLatin1(FaceMetrics::ink));
    if (facesOn()) {
        const QColor ink = m_paused ? FaceMetrics::colour(QString::fromLatin1(FaceMetrics::pausedInk)) : fixedInk;
        FacePainter::features(painter, look, face, inner, mouthDepth(mood), ink);
    } else if (inner >= 32) {
        FacePainter::fittedText(painter, face, initials(title()), FacePainter::semibold(inner * 0.3, false), fixedInk);
    }

    if (m_needsYou && detail) {
        const double d = FaceMetrics::dotDiameter(s);
        const QPointF centre = FaceMetrics::cornerPoint(s, 4);
        const bool given = m_dotColour.isValid();
        painter.setBrush(given ? m_dotColour : FaceMetrics::colour(QString::fromLatin1(FaceMetrics::jade)));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, d / 2, d / 2);
        painter.setBrush(Qt::NoBrush);
        // The rim straddles the dot's edge. At size 44 the dot is 9 wide and 0.15 of that is 1.35,
        // so the 1.5 minimum applies; above a diameter of 10 the rim grows.
        painter.setPen(
            QPen(given ? Qt::black : Qt::white, std::max(d * 0.15, 1.5), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawEllipse(centre, d / 2, d / 2);
    }

    // A paused goal gets the badge even with faces off or no initial, because the badge carries
    // the pause bars.
    if (detail && (m_paused || (facesOn() && !initial().isEmpty()))) {
        const double b = badgeSide(s);
        const QRectF badge(s - b, s - b, b, b);
        painter.setBrush(m_card);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(badge);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_cardEdge, 1));
        painter.drawEllipse(badge);
        if (m_paused) {
            const double w = b * 0.14, h = b * 0.45, gap = b * 0.12;
            const QColor slate = FaceMetrics::colour(QString::fromLatin1(FaceMetrics::pausedInk));
            painter.setPen(Qt::NoPen);
            painter.setBrush(slate);
            // The pair is centred: for b = 20 the bars are 2.8 wide, running from -4 to -1.2 and
            // from 1.2 to 4 around the centre.
            const double left = badge.center().x() - gap / 2 - w;
            for (double x : {left, left + w + gap})
                painter.drawRoundedRect(QRectF(x, badge.center().y() - h / 2, w, h), w / 2, w / 2);
        } else {
            FacePainter::fittedText(painter, badge, initial(), FacePainter::semibold(b * 0.55, false), m_ink);
        }
    }
}
