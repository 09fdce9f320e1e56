#pragma once
#include "devices/HapticPulse.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;

// Plays a celebration's tap pattern each time `trigger` changes (never for the
// value it starts with), when the person's celebrations switch is on. A
// desktop has no haptic engine: the player only counts the taps it would play
// (`tap`) and keeps the last one's `intensity`. Each change runs its own
// schedule on the window's clock; quick changes interleave.
class HapticPulsePlayer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    // "single", "double" or "rising".
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(int tap READ tap NOTIFY tapped)
    Q_PROPERTY(double intensity READ intensity NOTIFY tapped)
    // The clock to wait on; the window's when none.
    Q_PROPERTY(QObject *clock READ clock WRITE setClock NOTIFY clockChanged)

public:
    explicit HapticPulsePlayer(QObject *parent = nullptr);

    static std::optional<HapticPulse> named(const QString &pattern);

    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    const HapticPulse &pulse() const { return m_pulse; }
    void setPulse(const HapticPulse &pulse) { m_pulse = pulse; }
    int trigger() const { return m_trigger; }
    void setTrigger(int trigger);
    int tap() const { return m_tap; }
    double intensity() const { return m_intensity; }
    QObject *clock() const;
    void setClock(QObject *clock);

    void classBegin() override { }
    void componentComplete() override { m_ready = true; }

Q_SIGNALS:
    void patternChanged();
    void triggerChanged();
    void tapped();
    void clockChanged();

private:
    Clock *timeSource() const;
    static QCoro::Task<> play(QPointer<HapticPulsePlayer> self, HapticPulse pulse, QPointer<Clock> clock);

    QString m_pattern;
    HapticPulse m_pulse;
    int m_trigger = 0;
    int m_tap = 0;
    double m_intensity = 0.4;
    bool m_ready = false;
    QPointer<Clock> m_clock;
};
