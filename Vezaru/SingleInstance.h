#pragma once
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

// One copy of the app per user. The first copy holds a lock file and listens
// on a local socket in the user's runtime folder (only the user can reach
// either); a later start connects, hands over its links and an "activate",
// and exits without opening a window. Everything here waits on the event
// loop: nothing blocks.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `folder` holds the lock and the socket; the user's runtime folder in the app.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultFolder();
    // The links among a command line's arguments: vezaru: links, and web
    // links that are not an option's value.
    static QList<QUrl> linksIn(const QStringList &arguments);

    // Decides which copy this is: emits first() (now listening) or handedOver().
    void start(const QList<QUrl> &links);
    QString socketPath() const;

Q_SIGNALS:
    // This is the first copy; it now listens for later ones.
    void first();
    // Another copy took the links; this one should end with status 0.
    void handedOver(qint64 firstPid);
    // A later copy asked this one to come forward, with its links.
    void activated(const QList<QUrl> &links);

private:
    void tryConnect();
    void onConnected();
    void onReadyRead();
    void onConnectFailed();
    void listen();
    void decideFirst();
    void serve(QLocalSocket *socket);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    QPointer<QLocalSocket> m_client;
    QList<QUrl> m_links;
    QByteArray m_buffer;
    qint64 m_firstPid = 0;
    int m_attempts = 0;
    bool m_decided = false;
    QTimer m_retry;
    QTimer m_giveUp;
};
