/*
 * Works out whether a click is caught and whether this control's card shows, and signals either
 * one when it flips. reconsider decides the first, from the armed flag or from ListSteadiness;
 * updateNudged decides the second by comparing tap keys. Setters rerun the part they affect, and
 * once the component is complete the signals of ListSteadiness do so too.
 */
#include "Controls/SteadyGate.h"

#include "Controls/OneMomentFit.h"
#include "app/common/ListSteadiness.h"
#include "app/common/ShownWindow.h"

SteadyGate::SteadyGate(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

void SteadyGate::setVerb(const QString &verb)
{
    if (m_verb == verb)
        return;
    m_verb = verb;
    Q_EMIT verbChanged();
    reconsider();
}

void SteadyGate::setTapKey(const QString &key)
{
    if (m_tapKey == key)
        return;
    m_tapKey = key;
    Q_EMIT tapKeyChanged();
    updateNudged();
}

void SteadyGate::setArming(bool arming)
{
    if (m_arming == arming)
        return;
    m_arming = arming;
    Q_EMIT armingChanged();
    reconsider();
}

void SteadyGate::setArmed(bool armed)
{
    if (m_armed == armed)
        return;
    m_armed = armed;
    Q_EMIT armedChanged();
    reconsider();
}

bool SteadyGate::hidesContent() const
{
    // A narrower control keeps its content visible even while nudged.
    return m_nudged && width() >= OneMomentFit::minInPlaceWidth;
}

QString SteadyGate::momentText()
{
    return ListSteadiness::momentText;
}

void SteadyGate::catchTap()
{
    if (m_steadiness && !m_tapKey.isEmpty())
        m_steadiness->holdBackTap(m_tapKey);
}

void SteadyGate::reconsider()
{
    bool catching = false;
    if (m_arming) {
        // This branch needs neither ListSteadiness nor a finished component, so an arming gate
        // catches from the moment it is set.
        catching = !m_armed;
    } else if (m_steadiness && isComponentComplete()) {
        const auto verb = TapGuard::verbFromRaw(m_verb);
        // A control never measured is held only by the guard's quiet period.
        std::optional<QRectF> frame;
        // Without a size or a window there is no meaningful frame in the scene, so none is passed.
        if (width() > 0 && height() > 0 && window())
            frame = mapRectToScene(QRectF(0, 0, width(), height()));
        // A verb name that verbFromRaw does not know catches nothing.
        catching = verb && m_steadiness->isTapHeld(*verb, frame);
    }
    if (catching != m_catching) {
        m_catching = catching;
        Q_EMIT catchingChanged();
    }
}

void SteadyGate::componentComplete()
{
    QQuickItem::componentComplete();
    // Must come first: the two calls after it read m_steadiness, which is set here.
    watchWindow();
    updateNudged();
    reconsider();
}

void SteadyGate::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // hidesContent depends on the width as well and shares the nudgedChanged signal, so crossing
    // the limit while nudged has to emit it although nudged itself stays the same.
    const bool crossed = (newGeometry.width() >= OneMomentFit::minInPlaceWidth)
        != (oldGeometry.width() >= OneMomentFit::minInPlaceWidth);
    if (crossed && m_nudged)
        Q_EMIT nudgedChanged();
}

void SteadyGate::watchWindow()
{
    m_steadiness = ShownWindow::steadiness();
    if (!m_steadiness)
        return;
    connect(m_steadiness, &ListSteadiness::holdChanged, this, &SteadyGate::reconsider);
    connect(m_steadiness, &ListSteadiness::nudgeChanged, this, [this] {
        updateNudged();
        reconsider();
    });
}

void SteadyGate::updateNudged()
{
    // An empty tap key never matches, even when nudgedKey is empty too.
    const bool nudged = m_steadiness && !m_tapKey.isEmpty() && m_steadiness->nudgedKey() == m_tapKey;
    if (nudged != m_nudged) {
        m_nudged = nudged;
        Q_EMIT nudgedChanged();
    }
}
