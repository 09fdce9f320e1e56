#include "Controls/HapticPulsePlayer.h"

#include "Controls/Celebrations.h"
#include "base/Clock.h"

#include <QCoro/QCoroTask>

HapticPulsePlayer::HapticPulsePlayer(QObject *parent) : QObject(parent)
{ }

std::optional<HapticPulse> HapticPulsePlayer::named(const QString &pattern)
{
    if (pattern == QStringLiteral("single"))
        return HapticPulse::single();
    if (pattern == QStringLiteral("double"))
        return HapticPulse::doubled();
    if (pattern == QStringLiteral("rising"))
        return HapticPulse::rising();
    return std::nullopt;
}

void HapticPulsePlayer::setPattern(const QString &pattern)
{
    if (m_pattern == pattern)
        return;
    m_pattern = pattern;
    m_pulse = named(pattern).value_or(HapticPulse{});
    Q_EMIT patternChanged();
}

void HapticPulsePlayer::setTrigger(int trigger)
{
    if (m_trigger == trigger)
        return;
    m_trigger = trigger;
    Q_EMIT triggerChanged();
    // The value present when the view is first shown plays nothing; the switch
    // is read per change, so turning it off stops only schedules not yet begun.
    if (!m_ready || !Celebrations::isOn())
        return;
    play(this, m_pulse, timeSource());
}

QObject *HapticPulsePlayer::clock() const
{
    return m_clock.data();
}

void HapticPulsePlayer::setClock(QObject *clock)
{
    auto *given = qobject_cast<Clock *>(clock);
    if (m_clock == given)
        return;
    m_clock = given;
    Q_EMIT clockChanged();
}

Clock *HapticPulsePlayer::timeSource() const
{
    return m_clock ? m_clock.data() : Celebrations::clock();
}

QCoro::Task<> HapticPulsePlayer::play(QPointer<HapticPulsePlayer> self, HapticPulse pulse, QPointer<Clock> clock)
{
    double reached = 0;
    for (const HapticPulse::Tap &tap : pulse.taps) {
        // Each wait runs from the end of the one before; a tap listed out of order plays at once.
        if (tap.at > reached) {
            if (!clock)
                co_return;
            co_await clock->sleep(tap.at - reached, CancelToken::none());
            reached = tap.at;
        }
        if (!self)
            co_return;
        self->m_intensity = tap.intensity;
        ++self->m_tap;
        Q_EMIT self->tapped();
    }
}
