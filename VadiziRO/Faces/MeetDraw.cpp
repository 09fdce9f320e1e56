/*
 * Plays a timed introduction of a face and paints whatever state it has reached. Two things run
 * side by side: the run coroutine sleeps until each step is due and calls apply, which sets
 * channels in motion, and the frame timer repaints while a motion is still going. Painting keeps
 * no animation state of its own; it asks shown for a channel's value at the clock's current time.
 * A staging begins once, when the item is complete and in a window, and it can be cut short by
 * skip or by leaving the window.
 */
#include "MeetDraw.h"

#include "Faces/FaceMetrics.h"
#include "Faces/FacePainter.h"
#include "base/Graphemes.h"
#include "home/HomeCopy.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

MeetDraw::MeetDraw(QQuickItem *parent) : FaceItem(parent)
{
    setSize(96);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The traced line must be opaque before the fill step fades it. With no duration, value
    // returns the 1 at once; the other channels rest at 0.
    m_motions[size_t(Channel::outlineOpacity)] = {1, 1};
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, &MeetDraw::animateFrames);
}

MeetDraw::~MeetDraw()
{
    if (m_task)
        m_task->cancel();
}

void MeetDraw::setTotal(double seconds)
{
    // NaN never equals itself, so without the second test setting NaN again would emit a change
    // each time.
    if (m_total == seconds || (std::isnan(m_total) && std::isnan(seconds)))
        return;
    m_total = seconds;
    Q_EMIT meetChanged();
}

void MeetDraw::setCelebrationsOn(bool on)
{
    if (m_celebrationsOn == on)
        return;
    m_celebrationsOn = on;
    Q_EMIT meetChanged();
}

void MeetDraw::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT meetChanged();
    update();
}

void MeetDraw::setClock(QObject *clock)
{
    // An object that is not a Clock casts to null, which makes timeSource fall back to the system
    // clock. Set the clock before start, because run keeps the one it began with.
    auto *given = qobject_cast<Clock *>(clock);
    if (m_clock == given)
        return;
    m_clock = given;
    Q_EMIT meetChanged();
}

Clock *MeetDraw::timeSource() const
{
    return m_clock ? m_clock.data() : Clock::system();
}

qint64 MeetDraw::nowMs() const
{
    return timeSource()->elapsedMs();
}

double MeetDraw::value(const Motion &m, qint64 now)
{
    // Ending on the exact target also removes the small remainder a spring still has when its time
    // is up.
    if (m.durationMs <= 0 || now >= m.startMs + m.durationMs)
        return m.to;
    const double t = std::max<double>(0, double(now - m.startMs)) / 1000.0;
    const double x = t / (double(m.durationMs) / 1000.0);
    double eased = x;
    switch (m.curve) {
    case Curve::linear:
        break;
    case Curve::easeInOut:
        // Two parabolas meet at the middle: x = 0.25 gives 0.125 and x = 0.75 gives 0.875.
        eased = x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2;
        break;
    case Curve::easeOut:
        eased = 1 - (1 - x) * (1 - x);
        break;
    case Curve::spring: {
        // A spring of the given response (period) and damping fraction, from rest.
        const double w = 2 * std::numbers::pi / m.response;
        const double z = m.damping;
        // Critical damping needs its own formula, because wd would be 0 at z = 1 and the other
        // branch divides by it. Below 1 the spring overshoots: a damping of 0.75 peaks at about
        // 1.03.
        if (z >= 1) {
            eased = 1 - (1 + w * t) * std::exp(-w * t);
        } else {
            const double wd = w * std::sqrt(1 - z * z);
            eased = 1 - std::exp(-z * w * t) * (std::cos(wd * t) + z * w / wd * std::sin(wd * t));
        }
        break;
    }
    }
    return m.from + (m.to - m.from) * eased;
}

double MeetDraw::shown(Channel channel) const
{
    return value(m_motions[size_t(channel)], nowMs());
}

void MeetDraw::moveTo(Channel channel, double to, Curve curve, double seconds, double response, double damping)
{
    const qint64 now = nowMs();
    Motion &m = m_motions[size_t(channel)];
    // Read before the motion is overwritten, so a channel redirected halfway carries on from where
    // it is shown instead of jumping.
    const double from = value(m, now);
    // A spring has settled by about twice its response.
    const double length = curve == Curve::spring ? 2 * response : seconds;
    // The clamp keeps the conversion to an integer in range, and a length that is not finite
    // becomes 0, which means at once. An eye with response 0.12 gets 2 * 0.12 s = 240 ms.
    m = {from,  to,       now,    std::isfinite(length) ? qint64(std::clamp(length, 0.0, 3600.0) * 1000) : 0,
         curve, response, damping};
}

void MeetDraw::apply(const MeetStep &step)
{
    const double d = step.duration;
    switch (step.part) {
    case MeetPart::outline:
        moveTo(Channel::outline, 1, Curve::easeInOut, d);
        break;
    case MeetPart::fill:
        moveTo(Channel::fill, 1, Curve::linear, d);
        moveTo(Channel::outlineOpacity, 0, Curve::linear, d);
        break;
    // For the springs the step's duration serves as the response, with a floor so that a very
    // short total still shows a visible pop: 0.05 s becomes 0.08 s, moving for 160 ms.
    case MeetPart::leftEye:
        moveTo(Channel::leftEye, 1, Curve::spring, d, std::max(d, 0.08), 1.0);
        break;
    case MeetPart::rightEye:
        moveTo(Channel::rightEye, 1, Curve::spring, d, std::max(d, 0.08), 1.0);
        break;
    case MeetPart::mouth:
        moveTo(Channel::mouth, 1, Curve::easeOut, d);
        break;
    case MeetPart::badge:
        moveTo(Channel::badge, 1, Curve::spring, d, std::max(d, 0.15), 0.75);
        break;
    case MeetPart::chiefPulse:
        return;
    }
    // Progress jumps to the step's end state here, while the channels are still easing towards it.
    m_progress.complete(step.part);
    Q_EMIT progressChanged();
    animateFrames();
    m_frames.start();
}

void MeetDraw::showFinished(bool animated)
{
    m_progress = MeetProgress::finished();
    const double seconds = animated ? 0.2 : 0;
    for (Channel c :
         {Channel::outline, Channel::fill, Channel::leftEye, Channel::rightEye, Channel::mouth, Channel::badge})
        moveTo(c, 1, Curve::easeInOut, seconds);
    moveTo(Channel::outlineOpacity, 0, Curve::easeInOut, seconds);
    Q_EMIT progressChanged();
    update();
    if (animated)
        m_frames.start();
}

void MeetDraw::animateFrames()
{
    // Repaints before testing for movement, so the tick that stops the timer still paints the
    // final values.
    update();
    const qint64 now = nowMs();
    const bool moving = std::any_of(m_motions.begin(), m_motions.end(), [now](const Motion &m) {
        return m.durationMs > 0 && now < m.startMs + m.durationMs;
    });
    if (!moving)
        m_frames.stop();
}

void MeetDraw::start()
{
    // The flag is not cleared, so returning to a window does not replay the staging.
    if (m_started)
        return;
    m_started = true;
    if (m_reduceMotion) {
        showFinished(true);
        return;
    }
    const CancelToken cancel;
    m_task = cancel;
    run(this, cancel);
}

void MeetDraw::skip()
{
    if (m_skipped)
        return;
    // Set before showFinished, whose progressChanged is also the notify signal of skipped. If
    // start comes later, run sees the flag at its first step and applies nothing.
    m_skipped = true;
    if (m_task)
        m_task->cancel();
    showFinished(false);
}

// Static, with its arguments held by value in the coroutine, because the item may be destroyed
// while it sleeps; the QPointer then reads null.
QCoro::Task<> MeetDraw::run(QPointer<MeetDraw> self, CancelToken cancel)
{
    QPointer<Clock> clock = self->timeSource();
    const qint64 start = clock->elapsedMs();
    const QList<MeetStep> steps = MeetTimeline::steps(self->m_total);
    for (const MeetStep &step : steps) {
        // Every step is timed from the one start, so a late wake-up delays none after it.
        const qint64 due = start + MeetTimeline::milliseconds(step.at);
        // With a total of 1.1 the fill is due at 450 ms; if the outline step woke at 130 instead
        // of 100, the wait is 320 and the fill is still on time.
        const qint64 wait = due - clock->elapsedMs();
        if (wait > 0)
            co_await clock->sleep(double(wait) / 1000.0, cancel);
        // Anything may have changed during the sleep, so this comes before each use of the item.
        // The null test must be first, as the last one reads through self.
        if (!self || !clock || cancel.isCancelled() || self->m_skipped)
            co_return;
        if (step.part == MeetPart::chiefPulse) {
            if (self->m_celebrationsOn)
                Q_EMIT self->chiefPulse();
            continue;
        }
        self->apply(step);
    }
}

void MeetDraw::componentComplete()
{
    FaceItem::componentComplete();
    if (window() && isVisible())
        start();
}

void MeetDraw::itemChange(ItemChange change, const ItemChangeData &value)
{
    FaceItem::itemChange(change, value);
    // Covers an item completed before it had a window. Waiting for completion lets the QML
    // properties, such as the total, be set before run reads them.
    if (change == ItemSceneChange && value.window && isComponentComplete())
        start();
    else if (change == ItemSceneChange && !value.window && m_task)
        m_task->cancel(); // gone from the screen: no later step, no callback
}

void MeetDraw::mousePressEvent(QMouseEvent *event)
{
    // Without accepting the press, the item would not be sent the release that does the skipping.
    event->accept();
}

void MeetDraw::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (contains(event->position()))
        skip();
}

void MeetDraw::draw(QPainter &painter, double s)
{
    const HelperShapeLook look = HelperShapes::look(helperShape());
    // The item is 1.2 sides across, so this leaves a margin of 0.1 side all round: 9.6 for a side
    // of 96.
    painter.translate(0.1 * s, 0.1 * s);
    const QRectF square(0, 0, s, s);
    const QPainterPath outline = FacePainter::centred(HelperShapes::segments(helperShape()), square);
    const QColor helper = FaceMetrics::colour(colour());
    const QColor ink = FaceMetrics::colour(QString::fromLatin1(FaceMetrics::ink));

    painter.save();
    painter.setOpacity(std::clamp(shown(Channel::fill), 0.0, 1.0));
    painter.fillPath(outline, helper);
    painter.restore();

    painter.save();
    painter.setOpacity(std::clamp(shown(Channel::outlineOpacity), 0.0, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(helper, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(FacePainter::trimmed(outline, shown(Channel::outline)));
    painter.restore();

    if (facesOn()) {
        const double r = s * FaceMetrics::eyeRadius(s) / 100;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        const std::pair<Point2, Channel> eyes[]
            = {{look.eyeLeft, Channel::leftEye}, {look.eyeRight, Channel::rightEye}};
        for (const auto &[centre, channel] : eyes) {
            const double scaled = r * std::max(0.0, shown(channel));
            if (scaled > 0)
                painter.drawEllipse(QPointF(centre.x * s / 100, centre.y * s / 100), scaled, scaled);
        }
        const double mouth = shown(Channel::mouth);
        if (mouth > 0) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(
                QPen(ink, s * FaceMetrics::strokeWidth(s) / 100, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            for (bool leftward : {true, false})
                painter.drawPath(
                    FacePainter::trimmed(FacePainter::mouthHalf(look.mouthY, look.mouthWidth,
                                                                FaceMetrics::compactMouthDepth, leftward, square),
                                         mouth));
        }

        // The limit above 1 lets the spring's overshoot through to the scale; the opacity is
        // capped separately.
        const double grown = std::clamp(shown(Channel::badge), 0.0, 1.5);
        if (grown > 0) {
            const QString letter = initial().isEmpty() ? Graphemes::first(name()) : initial();
            const double b = s * 0.3;
            // Shrinks from 1.9 to 1 as the badge arrives: 0.5 gives 1.45, and an overshoot of 1.03
            // dips to about 0.97 before settling.
            const double scale = m_reduceMotion ? 1 : 1.9 + (1 - 1.9) * grown;
            const QPointF centre(s - b / 2 + s * 0.04, s - b / 2 + s * 0.04);
            painter.save();
            painter.setOpacity(std::min(grown, 1.0));
            painter.translate(centre);
            painter.scale(scale, scale);
            const QRectF badge(-b / 2, -b / 2, b, b);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_card);
            painter.drawEllipse(badge);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(m_cardEdge, 1));
            // Inset by half the pen's width, so the rim stays inside the badge's circle.
            painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
            FacePainter::fittedText(painter, badge, letter, FacePainter::semibold(s * 0.16, false), m_ink);
            painter.restore();
        }
    } else {
        painter.save();
        // Without a face the initials borrow the left eye's channel, so they fade in when the eyes
        // would have appeared.
        painter.setOpacity(std::clamp(shown(Channel::leftEye), 0.0, 1.0));
        FacePainter::fittedText(painter, square, initials(title()), FacePainter::semibold(s * 0.3, false), ink);
        painter.restore();
    }
}
