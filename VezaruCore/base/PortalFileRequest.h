#pragma once
#include "base/FileChooser.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QDBusMessage;
class QDBusPendingCallWatcher;

// The portal's filter list, a(sa(us)): a name and its patterns, each a glob
// (type 0) or a MIME type (type 1).
struct PortalFilePattern
{
    uint type = 0;
    QString pattern;
};
struct PortalFileFilter
{
    QString name;
    QList<PortalFilePattern> patterns;

    static QList<PortalFileFilter> of(const QList<FileKind> &kinds);
    // Registers the types with QtDBus; once is enough, more does no harm.
    static void registerTypes();
};
Q_DECLARE_METATYPE(PortalFilePattern)
Q_DECLARE_METATYPE(PortalFileFilter)
QDBusArgument &operator<<(QDBusArgument &arg, const PortalFilePattern &pattern);
const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFilePattern &pattern);
QDBusArgument &operator<<(QDBusArgument &arg, const PortalFileFilter &filter);
const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFileFilter &filter);

// One call to the portal's file chooser, from the call until its Response
// signal; when the portal does not answer the call, the request goes to the
// fallback, and when the portal goes from the bus (its dialog with it), the
// choice ends with no files. It deletes itself when done.
class PortalFileRequest : public QObject
{
    Q_OBJECT

public:
    PortalFileRequest(QDBusConnection bus, FileChooser *fallback, FileRequest request, QObject *context,
                      FileChooser::Done done, QObject *parent);

    // Answers on `path` are this request's.
    void listen(const QString &path);
    void send(const QDBusMessage &call);

private Q_SLOTS:
    void response(uint code, const QVariantMap &results);

private:
    void called(QDBusPendingCallWatcher *watcher);
    void stopListening();
    void finish(const FileChoice &choice);
    void toFallback();

    QDBusConnection m_bus;
    FileChooser *m_fallback;
    FileRequest m_request;
    QPointer<QObject> m_context;
    FileChooser::Done m_done;
    QStringList m_paths;
    bool m_finished = false;
};
