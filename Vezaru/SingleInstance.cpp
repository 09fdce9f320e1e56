/*
 * Settles through a lock file which process is the first copy. start() either takes the lock and
 * listens, or connects to the holder and sends its links; the holder's serve() replies with its
 * pid and, once the request is complete, with ok. m_retry spaces the connection attempts and
 * m_giveUp bounds the wait for an answer. m_decided is set by whichever outcome comes first, so
 * one start cannot end in both first() and handedOver().
 */
#include "SingleInstance.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
// A later copy keeps knocking while the first one is still starting up.
constexpr int connectAttempts = 30;
// Thirty attempts have 29 pauses between them, so a later copy spends about 2.9 seconds knocking.
constexpr int retryMs = 100;
// A first copy that does not answer in time is treated as gone.
constexpr int answerMs = 5000;
} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &SingleInstance::tryConnect);
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(answerMs);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        qCWarning(logLaunch) << "the running copy did not answer; starting anyway";
        if (m_client)
            m_client->abort();
        decideFirst();
    });
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("vezaru.socket"));
}

QList<QUrl> SingleInstance::linksIn(const QStringList &arguments)
{
    QList<QUrl> links;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        const QUrl url(argument, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // Looking back one argument is in range because the loop starts at 1, past the program
        // name. After "--proxy" an https argument is taken as that option's value and skipped, but
        // a vezaru link in the same place is still kept.
        const bool optionValue = arguments[i - 1].startsWith(QLatin1Char('-'));
        if (scheme == QLatin1String("vezaru") || (!optionValue && (scheme == QLatin1String("https"))))
            links.append(url);
    }
    return links;
}

void SingleInstance::start(const QList<QUrl> &links)
{
    m_links = links;
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("vezaru.lock")));
    m_lock->setStaleLockTime(0); // only a dead holder makes it stale
    // A zero timeout makes tryLock() return at once, so the event loop is not held up.
    if (m_lock->tryLock(0)) {
        listen();
        return;
    }
    tryConnect();
}

void SingleInstance::listen()
{
    // A socket left by a copy that died is in the way; the lock says none runs.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // A failure to listen is only logged: this copy holds the lock and still starts as the first
    // one, but later copies cannot reach it.
    if (!m_server.listen(socketPath()))
        qCWarning(logLaunch) << "cannot take calls from later copies:" << m_server.errorString();
    decideFirst();
}

void SingleInstance::tryConnect()
{
    ++m_attempts;
    if (m_client)
        m_client->deleteLater();
    m_client = new QLocalSocket(this);
    // The signals are connected before connectToServer(), which may report a failure before it
    // returns.
    connect(m_client, &QLocalSocket::connected, this, &SingleInstance::onConnected);
    connect(m_client, &QLocalSocket::readyRead, this, &SingleInstance::onReadyRead);
    connect(m_client, &QLocalSocket::errorOccurred, this, &SingleInstance::onConnectFailed);
    m_client->connectToServer(socketPath());
}

// Reached by the lock holder after listen(), and also by a copy that gave up on the holder. The
// second kind runs without the lock and without listening.
void SingleInstance::decideFirst()
{
    if (std::exchange(m_decided, true))
        return;
    Q_EMIT first();
}

void SingleInstance::onConnectFailed()
{
    // Socket errors also arrive here after a connection was made, for example when the other side
    // closes. Retrying then would compete with the answer timer.
    if (m_decided || m_giveUp.isActive())
        return; // connected; the answer timer decides
    // The first copy holds the lock but is not listening yet, or just died.
    if (m_lock->tryLock(0)) {
        listen();
        return;
    }
    // tryConnect() counts before it connects, so the first failure sees 1 and the thirtieth sees
    // 30, which ends the retries.
    if (m_attempts < connectAttempts) {
        m_retry.start();
        return;
    }
    qCWarning(logLaunch) << "another copy holds the lock but does not answer; starting anyway";
    decideFirst();
}

void SingleInstance::onConnected()
{
    m_giveUp.start();
    QByteArray request("activate\n");
    // toEncoded() percent-encodes line breaks, so a link cannot break the one-line-per-item
    // protocol.
    for (const QUrl &link : std::as_const(m_links))
        request += "link " + link.toEncoded() + '\n';
    request += "end\n";
    m_client->write(request);
}

void SingleInstance::onReadyRead()
{
    // Reads need not match lines, so an unfinished line stays in m_buffer for the next call: "pid
    // 41" followed by "2\nok\n" gives pid 412 and then the ok.
    m_buffer += m_client->readAll();
    while (true) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.startsWith("pid "))
            m_firstPid = line.mid(4).toLongLong();
        else if (line == "ok") {
            m_giveUp.stop();
            if (std::exchange(m_decided, true))
                return;
            qCInfo(logLaunch, "another copy is running (pid %lld); handing over", m_firstPid);
            m_client->disconnectFromServer();
            Q_EMIT handedOver(m_firstPid);
            return;
        }
    }
}

void SingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("pid " + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    // Both are shared pointers held by the lambda, which gives each connection its own partial
    // line and link list for as long as the connection to readyRead lasts.
    auto buffer = std::make_shared<QByteArray>();
    auto links = std::make_shared<QList<QUrl>>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer, links] {
        *buffer += socket->readAll();
        // A line longer than any link could be is not from a copy of this app.
        if (buffer->size() > 64 * 1024) {
            socket->abort();
            return;
        }
        while (true) {
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const QByteArray line = buffer->left(end);
            buffer->remove(0, end + 1);
            // Lines that match neither form are skipped, including the opening "activate"; the
            // activation itself happens at "end".
            if (line.startsWith("link ")) {
                const QUrl url = QUrl::fromEncoded(line.mid(5), QUrl::StrictMode);
                // An invalid link is dropped without failing the request. With no links left,
                // activated() is still emitted with an empty list.
                if (url.isValid())
                    links->append(url);
            } else if (line == "end") {
                socket->write("ok\n");
                qCInfo(logLaunch, "a later copy handed over %lld link(s)", qlonglong(links->size()));
                Q_EMIT activated(*links);
                links->clear();
            }
        }
    });
}
