#pragma once
#include <QObject>
#include <QString>

// The window's spoken announcements: the root posts each one here, and the
// announcer the screens share passes it on, so neither names the other.
class WindowAnnouncements : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void announce(const QString &text) { Q_EMIT announced(text); }

Q_SIGNALS:
    void announced(const QString &text);
};
