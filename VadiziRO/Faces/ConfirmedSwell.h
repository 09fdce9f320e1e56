#pragma once
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;

// Swells its content briefly each time `trigger` changes (not for the value it
// starts with): up to 1.07 in 0.22 s with a slight overshoot, back to 1 in the
// next 0.33 s, scaled about its centre. Off, or with reduce motion, the
// content is never scaled. Timed on the given clock (the system's when none).
// Its implicit size is its content's.
class ConfirmedSwell : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(bool on READ on WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QObject *clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(double swell READ swell NOTIFY swellChanged)

public:
    explicit ConfirmedSwell(QQuickItem *parent = nullptr);

    static constexpr double peak = 1.07;
    static constexpr double riseSeconds = 0.22;
    static constexpr double fallSeconds = 0.33;
    // The swell `seconds` after a change; 1 before it and once it is over.
    static double value(double seconds);

    int trigger() const { return m_trigger; }
    void setTrigger(int trigger);
    bool on() const { return m_on; }
    void setOn(bool on);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    QObject *clock() const;
    void setClock(QObject *clock);
    double swell() const { return m_swell; }
    // Reads the clock and scales the content to match (each frame does this).
    void sync();

Q_SIGNALS:
    void triggerChanged();
    void onChanged();
    void reduceMotionChanged();
    void clockChanged();
    void swellChanged();

protected:
    void componentComplete() override;

private:
    Clock *timeSource() const;
    void setSwell(double value);
    void stop();

    int m_trigger = 0;
    bool m_on = true;
    bool m_reduceMotion = false;
    QPointer<Clock> m_clock;
    double m_swell = 1;
    std::optional<qint64> m_startMs;
    QTimer m_frames;
};
