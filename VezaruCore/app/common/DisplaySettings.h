#pragma once
#include <QObject>

class QSettings;

// The window's text size, one step of TextScale, kept in the defaults. The
// theme scales every font by it; the View menu and the account page step it.
class DisplaySettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool canGrowText READ canGrowText NOTIFY textScaleChanged)
    Q_PROPERTY(bool canShrinkText READ canShrinkText NOTIFY textScaleChanged)

public:
    // Reads the stored step; `defaults` is not owned and outlives this.
    explicit DisplaySettings(QSettings *defaults, QObject *parent = nullptr);

    double textScale() const { return m_textScale; }
    // Snapped to the nearest step; stored and told only when the step changes.
    void setTextScale(double value);
    bool canGrowText() const;
    bool canShrinkText() const;
    Q_INVOKABLE void biggerText();
    Q_INVOKABLE void smallerText();
    Q_INVOKABLE void actualTextSize() { setTextScale(1.0); }

Q_SIGNALS:
    void textScaleChanged();

private:
    QSettings *const m_defaults;
    double m_textScale = 1.0;
};
