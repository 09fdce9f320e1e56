#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// The trust page's sentences besides the promises; empty (and `isSigned`
// false) until the service has answered. The learning area sets them whenever
// trust changes; `changed` follows only when something differs.
class TrustLines : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString checked READ checked NOTIFY changed)
    Q_PROPERTY(QString watchdog READ watchdog NOTIFY changed)
    Q_PROPERTY(QString parity READ parity NOTIFY changed)
    // The bench's line with its lead-in, then one sentence per failing test.
    Q_PROPERTY(QString bench READ bench NOTIFY changed)
    Q_PROPERTY(QStringList failing READ failing NOTIFY changed)
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QStringList notYet READ notYet NOTIFY changed)
    Q_PROPERTY(QString record READ record NOTIFY changed)
    Q_PROPERTY(bool isSigned READ isSigned NOTIFY changed)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY changed)

public:
    struct Values
    {
        QString checked, watchdog, parity, bench;
        QStringList failing;
        QString outcome;
        QStringList notYet;
        QString record;
        bool isSigned = false;
        QString fingerprint;
        bool operator==(const Values &) const = default;
    };

    using QObject::QObject;

    QString checked() const { return m_values.checked; }
    QString watchdog() const { return m_values.watchdog; }
    QString parity() const { return m_values.parity; }
    QString bench() const { return m_values.bench; }
    QStringList failing() const { return m_values.failing; }
    QString outcome() const { return m_values.outcome; }
    QStringList notYet() const { return m_values.notYet; }
    QString record() const { return m_values.record; }
    bool isSigned() const { return m_values.isSigned; }
    QString fingerprint() const { return m_values.fingerprint; }

    void set(Values values)
    {
        if (values == m_values)
            return;
        m_values = std::move(values);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    Values m_values;
};
