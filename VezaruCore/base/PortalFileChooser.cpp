/*
 * Turns a file request into an OpenFile or SaveFile call to the desktop portal. Without a bus
 * connection the request goes to the fallback, if there is one. Otherwise choose() builds the
 * token, options and message, and a PortalFileRequest takes over to listen, send and deliver the
 * answer.
 */
#include "base/PortalFileChooser.h"

#include "base/PortalFileRequest.h"

#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");

// The window the portal puts its dialog over; only an X11 window can be named
// without a protocol of its own.
QString parentWindow()
{
    const QWindow *window = QGuiApplication::focusWindow();
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    // The window id is written in hexadecimal: 255 becomes "x11:ff".
    return QStringLiteral("x11:") + QString::number(window->winId(), 16);
}
} // namespace

PortalFileChooser::PortalFileChooser(const QDBusConnection &bus, FileChooser *fallback, QObject *parent)
    : QObject(parent), m_bus(bus), m_fallback(fallback)
{
    // QtDBus can marshal the filter list only once its types are registered.
    PortalFileFilter::registerTypes();
}

QString PortalFileChooser::requestPath(const QString &uniqueName, const QString &token)
{
    QString sender = uniqueName.startsWith(u':') ? uniqueName.mid(1) : uniqueName;
    // Object paths allow no dots or colons, so ":1.42" with token "vezaru3" ends in
    // "/request/1_42/vezaru3".
    sender.replace(u'.', u'_');
    return portalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

void PortalFileChooser::choose(const FileRequest &request, QObject *context, Done done)
{
    if (!m_bus.isConnected()) {
        if (m_fallback)
            m_fallback->choose(request, context, std::move(done));
        else
            finishLater(context, std::move(done), {{}, true});
        return;
    }
    const bool saving = request.mode == FileRequest::Mode::Save;
    // The counter gives each call of this chooser its own token, and so its own path for the
    // answer.
    const QString token = QStringLiteral("vezaru%1").arg(++m_next);
    QVariantMap options{{QStringLiteral("handle_token"), token}, {QStringLiteral("modal"), true}};
    if (saving) {
        if (!request.suggestedName.isEmpty())
            options.insert(QStringLiteral("current_name"), request.suggestedName);
    } else {
        options.insert(QStringLiteral("multiple"), request.multiple);
        // Left out when no kinds are given, and not sent at all when saving.
        if (!request.kinds.isEmpty())
            options.insert(QStringLiteral("filters"), QVariant::fromValue(PortalFileFilter::of(request.kinds)));
    }
    // A path in bytes, with its closing zero.
    if (!request.folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(request.folder).append('\0'));

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, chooserInterface, saving ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
    call << parentWindow() << request.title << options;
    // The chooser is the parent, so a request still open is destroyed with it; a finished one
    // deletes itself.
    auto *pending = new PortalFileRequest(m_bus, m_fallback, request, context, std::move(done), this);
    // Listening before the call: the answer may come before the call's reply.
    pending->listen(requestPath(m_bus.baseService(), token));
    pending->send(call);
}
