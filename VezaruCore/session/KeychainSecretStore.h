#pragma once
#include "base/OneShot.h"
#include "session/SecretStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

// Secrets in the desktop's Secret Service (freedesktop), one item per key under
// one service name. Jobs run strictly one after another; a write deletes the old
// item and then adds the new one. With no Secret Service, reads give none and
// writes false: there is deliberately no plain-file fallback.
// Lives on the main thread; the jobs themselves run on the process's keychain
// thread, so a Secret Service answer (several D-Bus round trips, each handled
// where the job lives) never waits for a busy UI thread.
class KeychainSecretStore : public QObject, public SecretStore
{
    Q_OBJECT
public:
    explicit KeychainSecretStore(const QString &service, QObject *parent = nullptr);
    ~KeychainSecretStore() override;

    QString service() const { return m_service; }

    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QByteArray data) override;
    QCoro::Task<> remove(QString key) override;

    // Starts reading `key` now; the next read of it takes this answer, unless
    // a write or delete of it was asked for in between.
    void prefetch(const QString &key);

    // Loads the Secret Service client and opens its session-bus connection on
    // a plain thread: for the process's first moments, while the application
    // is made. A job asked for meanwhile starts when it is done. Given a key,
    // the thread also reads it from the Secret Service itself, where the
    // keychain library keeps its items there; the first prefetch of that key
    // takes the answer, or asks the library when the read found nothing.
    static void preloadClient(const QString &service = {}, const QString &key = {});

private:
    enum class Kind { Read, Write, Delete };
    // One keychain job; `done` gets whether it succeeded and any bytes read.
    struct Step
    {
        Kind kind;
        QString key;
        QByteArray data;
        std::function<void(bool ok, const QByteArray &data)> done;
    };

    void enqueue(Step step);
    void enqueueRead(const QString &key, OneShot<std::optional<QByteArray>> result);
    void runNext();
    static void startJob(Kind kind, const QString &key, const QByteArray &data, const QString &service,
                         const QPointer<KeychainSecretStore> &self);
    void finished(bool ok, const QByteArray &data);

    QString m_service;
    std::deque<Step> m_queue;
    std::optional<Step> m_running;
    QHash<QString, OneShot<std::optional<QByteArray>>> m_prefetched;
};
