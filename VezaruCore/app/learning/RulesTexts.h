/*
 * Holds the sentences and section counts of the rules page as one value and exposes each field as
 * a read-only property. The owner hands in a complete Values; set() compares it with the stored
 * one, replaces it whole and tells listeners once. All properties share a single notify signal, so
 * a change to one field makes bindings on the others read again too.
 */
#pragma once
#include <QObject>
#include <QString>

// The rules page's sentences and how many rules each of its sections holds.
// The learning area sets them whenever the rules change; `changed` follows
// only when something differs.
class RulesTexts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(QString activeNote READ activeNote NOTIFY changed)
    Q_PROPERTY(QString waitingNote READ waitingNote NOTIFY changed)
    Q_PROPERTY(QString learningNote READ learningNote NOTIFY changed)
    Q_PROPERTY(QString offNote READ offNote NOTIFY changed)
    Q_PROPERTY(QString empty READ empty NOTIFY changed)
    Q_PROPERTY(int active READ active NOTIFY changed)
    Q_PROPERTY(int offered READ offered NOTIFY changed)
    Q_PROPERTY(int learning READ learning NOTIFY changed)
    Q_PROPERTY(int off READ off NOTIFY changed)

public:
    struct Values
    {
        QString intro, activeNote, waitingNote, learningNote, offNote, empty;
        int active = 0, offered = 0, learning = 0, off = 0;
        // Compares field by field, so a field added to this struct joins the change check in set()
        // without further work.
        bool operator==(const Values &) const = default;
    };

    using QObject::QObject;

    QString intro() const { return m_values.intro; }
    QString activeNote() const { return m_values.activeNote; }
    QString waitingNote() const { return m_values.waitingNote; }
    QString learningNote() const { return m_values.learningNote; }
    QString offNote() const { return m_values.offNote; }
    QString empty() const { return m_values.empty; }
    int active() const { return m_values.active; }
    int offered() const { return m_values.offered; }
    int learning() const { return m_values.learning; }
    int off() const { return m_values.off; }

    void set(Values values)
    {
        if (values == m_values)
            return;
        // Stored before the signal, because bindings read the getters back while it is being
        // emitted.
        m_values = std::move(values);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    Values m_values;
};
