/*
 * Runs a short scale animation from elapsed clock time, not from counted frames. A change of
 * trigger records the start time and starts a 16 ms timer; each tick calls sync(), which turns the
 * elapsed time into a scale through value() and finishes in stop(). The start time is set only
 * while a swell runs, and sync() relies on that.
 */
#include "Faces/ConfirmedSwell.h"

#include "base/Clock.h"

#include <cmath>

ConfirmedSwell::ConfirmedSwell(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
    setTransformOrigin(Center);
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, &ConfirmedSwell::sync);
    connect(this, &QQuickItem::childrenRectChanged, this,
            [this](const QRectF &rect) { setImplicitSize(rect.x() + rect.width(), rect.y() + rect.height()); });
}

double ConfirmedSwell::value(double t)
{
    // Not a number fails both comparisons, so without its own test it would reach setScale().
    if (std::isnan(t) || t <= 0 || t >= riseSeconds + fallSeconds)
        return 1;
    if (t < riseSeconds) {
        // A springy rise with a slight overshoot (bounce 0.15) that lands on the peak.
        const double x = t / riseSeconds;
        // At x = 0, y is -1 and the bracket gives -1, so the swell starts at 1. It tops out near x
        // = 0.64, at about 1.074, before landing on 1.07.
        constexpr double s = 1.2;
        const double y = x - 1;
        return 1 + (peak - 1) * (1 + y * y * ((s + 1) * y + s));
    }
    // Back down with no bounce.
    const double x = (t - riseSeconds) / fallSeconds;
    const double eased = 1 - std::pow(1 - x, 3);
    return peak + (1 - peak) * eased;
}

void ConfirmedSwell::setTrigger(int trigger)
{
    if (m_trigger == trigger)
        return;
    m_trigger = trigger;
    Q_EMIT triggerChanged();
    // The new value is already stored, so a change made while off is not replayed when the item is
    // turned on.
    if (!isComponentComplete() || !m_on || m_reduceMotion)
        return;
    m_startMs = timeSource()->elapsedMs(); // a change mid-swell starts it over
    m_frames.start();
    sync();
}

void ConfirmedSwell::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    Q_EMIT onChanged();
    if (!on)
        stop();
}

void ConfirmedSwell::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
    if (on)
        stop();
}

QObject *ConfirmedSwell::clock() const
{
    return m_clock.data();
}

void ConfirmedSwell::setClock(QObject *clock)
{
    // An object that is not a Clock becomes null here, which selects the system clock.
    auto *given = qobject_cast<Clock *>(clock);
    if (m_clock == given)
        return;
    m_clock = given;
    Q_EMIT clockChanged();
}

Clock *ConfirmedSwell::timeSource() const
{
    return m_clock ? m_clock.data() : Clock::system();
}

void ConfirmedSwell::sync()
{
    if (!m_startMs)
        return;
    const double seconds = double(timeSource()->elapsedMs() - *m_startMs) / 1000.0;
    if (seconds >= riseSeconds + fallSeconds) {
        stop();
        return;
    }
    setSwell(value(seconds));
}

void ConfirmedSwell::componentComplete()
{
    QQuickItem::componentComplete();
    const QRectF rect = childrenRect();
    setImplicitSize(rect.x() + rect.width(), rect.y() + rect.height());
}

void ConfirmedSwell::setSwell(double value)
{
    if (m_swell == value)
        return;
    m_swell = value;
    setScale(value);
    Q_EMIT swellChanged();
}

void ConfirmedSwell::stop()
{
    m_frames.stop();
    m_startMs.reset();
    setSwell(1);
}
