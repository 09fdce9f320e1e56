#include "base/PortalFileRequest.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace {
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString responseSignal = QStringLiteral("Response");
// What SLOT() makes, spelled normalized (QtDBus looks the slot up as written).
const char responseSlot[] = "1response(uint,QVariantMap)";
} // namespace

QDBusArgument &operator<<(QDBusArgument &arg, const PortalFilePattern &pattern)
{
    arg.beginStructure();
    arg << pattern.type << pattern.pattern;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFilePattern &pattern)
{
    arg.beginStructure();
    arg >> pattern.type >> pattern.pattern;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const PortalFileFilter &filter)
{
    arg.beginStructure();
    arg << filter.name << filter.patterns;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFileFilter &filter)
{
    arg.beginStructure();
    arg >> filter.name >> filter.patterns;
    arg.endStructure();
    return arg;
}

QList<PortalFileFilter> PortalFileFilter::of(const QList<FileKind> &kinds)
{
    QList<PortalFileFilter> filters;
    for (const FileKind &kind : kinds) {
        PortalFileFilter filter{kind.name, {}};
        for (const QString &pattern : kind.patterns)
            filter.patterns.append({0, pattern});
        filters.append(filter);
    }
    return filters;
}

void PortalFileFilter::registerTypes()
{
    qDBusRegisterMetaType<PortalFilePattern>();
    qDBusRegisterMetaType<QList<PortalFilePattern>>();
    qDBusRegisterMetaType<PortalFileFilter>();
    qDBusRegisterMetaType<QList<PortalFileFilter>>();
}

PortalFileRequest::PortalFileRequest(QDBusConnection bus, FileChooser *fallback, FileRequest request, QObject *context,
                                     FileChooser::Done done, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_fallback(fallback), m_request(std::move(request)), m_context(context),
      m_done(std::move(done))
{ }

void PortalFileRequest::listen(const QString &path)
{
    if (m_finished || path.isEmpty() || m_paths.contains(path))
        return;
    m_paths << path;
    // Any sender: the portal answers from its unique name, and asking the bus
    // for the owner of its well-known one would be a blocking call.
    m_bus.connect(QString(), path, requestInterface, responseSignal, this, responseSlot);
}

void PortalFileRequest::send(const QDBusMessage &call)
{
    // A portal that ends (or crashes) under its dialog never answers: without
    // this the one chooser at a time would be held until the program ends.
    auto *gone = new QDBusServiceWatcher(call.service(), m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(gone, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (!m_finished)
            finish({});
    });
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalFileRequest::called);
}

void PortalFileRequest::called(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError())
        toFallback(); // no portal, or one without a file chooser
    else
        listen(reply.value().path()); // portals before 0.9 chose the path themselves
}

void PortalFileRequest::response(uint code, const QVariantMap &results)
{
    if (m_finished)
        return;
    if (code == 0) {
        FileChoice choice;
        const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
        for (const QString &uri : uris)
            choice.urls << QUrl(uri);
        finish(choice);
    } else {
        // 1 is Cancel; 2 is any other end, as Escape or the window's close
        // button: the dialog was there, so a second one would be unasked for.
        finish({});
    }
}

void PortalFileRequest::stopListening()
{
    m_finished = true;
    for (const QString &path : std::as_const(m_paths))
        m_bus.disconnect(QString(), path, requestInterface, responseSignal, this, responseSlot);
    deleteLater();
}

void PortalFileRequest::finish(const FileChoice &choice)
{
    stopListening();
    if (m_context && m_done)
        m_done(choice);
}

void PortalFileRequest::toFallback()
{
    if (m_finished)
        return;
    if (!m_fallback) {
        finish({{}, true});
        return;
    }
    stopListening();
    if (m_context)
        m_fallback->choose(m_request, m_context, std::move(m_done));
}
