#pragma once
#include "base/FileChooser.h"

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;

// The XDG desktop portal's file chooser (org.freedesktop.portal.FileChooser):
// the call returns a request object at once and the person's answer comes
// later as its Response signal. When no portal answers the call, the
// request goes to `fallback`.
class PortalFileChooser : public QObject, public FileChooser
{
    Q_OBJECT

public:
    PortalFileChooser(const QDBusConnection &bus, FileChooser *fallback, QObject *parent = nullptr);

    void choose(const FileRequest &request, QObject *context, Done done) override;

    // The request object's path the portal uses for `token` from this connection.
    static QString requestPath(const QString &uniqueName, const QString &token);

private:
    QDBusConnection m_bus;
    FileChooser *m_fallback;
    quint64 m_next = 0;
};
