#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one way screens make spoken announcements. The platform has no
// announcement event, so the text goes to an accessible notification item
// (AnnouncementRegion) and to the log; tests read `text` and `serial`.
class Announcer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY announced)
    Q_PROPERTY(int serial READ serial NOTIFY announced)
public:
    static Announcer *instance();
    static Announcer *create(class QQmlEngine *, class QJSEngine *);

    QString text() const { return m_text; }
    // Moves with every announcement, also when the same text comes twice.
    int serial() const { return m_serial; }
    // Empty text is not announced.
    Q_INVOKABLE void announce(const QString &text);

Q_SIGNALS:
    void announced(const QString &text);

private:
    // Not default-constructible, so that QML takes the one instance from `create`.
    explicit Announcer(QObject *parent) : QObject(parent) { }
    QString m_text;
    int m_serial = 0;
};
