#include "store/ResourceStoreBase.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/StartTrace.h"
#include "net/APIClient.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDebug>
#include <QPromise>
#include <QThreadPool>

namespace {
// The error as its case and payload, for the log.
QString describe(const APIError &error)
{
    QString text;
    QDebug(&text).noquote() << error;
    return text.trimmed();
}

// Apart from the read: a log statement's category cannot live in a coroutine's frame.
void warnSnapshotUndecoded(const QString &resource)
{
    qCWarning(logStore).noquote()
        << QStringLiteral("the snapshot of %1 did not decode; reading it in full").arg(resource);
}
} // namespace

ResourceStoreBase::ResourceStoreBase(QString resource, APIClient *api, Setup setup, QObject *parent)
    : QObject(parent), m_resource(std::move(resource)),
      m_cacheKey(setup.cacheKey.isEmpty() ? m_resource : setup.cacheKey), m_client(std::move(setup.client)),
      m_cache(std::move(setup.cache)), m_clock(setup.clock ? setup.clock : Clock::system()), m_api(api)
{ }

ResourceStoreBase::~ResourceStoreBase()
{
    // Both resume their coroutines from the event loop, after this object is
    // gone; those then see their store is gone and end without touching it.
    if (m_inFlight && QCoreApplication::instance()) {
        const CancelToken read = m_readCancel;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [read] { read.cancel(); }, Qt::QueuedConnection);
    }
    for (OneShot<bool> &waiter : m_again)
        waiter.set(true);
}

QDateTime ResourceStoreBase::now() const
{
    return m_clock->now();
}

DataState ResourceStoreBase::state() const
{
    if (!hasValue())
        return m_lastError && !m_isLoading ? DataState::failed(m_lastError->message()) : DataState::loading();
    if (heldIsAbsent())
        return DataState::absent();
    if (m_lastError && m_lastSuccess.isValid())
        return DataState::stale(m_lastSuccess);
    return heldIsEmpty() ? DataState::empty() : DataState::ready();
}

ResourceStoreBase::Observed ResourceStoreBase::observe() const
{
    return Observed{m_revision,  hasValue(), state(), m_lastError, m_lastSuccess, m_lastSuccessRequestedAt,
                    m_isLoading, m_confirmed};
}

void ResourceStoreBase::publish(const Observed &before)
{
    if (before.revision != m_revision || before.hasValue != hasValue())
        Q_EMIT valueChanged();
    if (!(before.lastError == m_lastError))
        Q_EMIT lastErrorChanged();
    if (before.lastSuccess != m_lastSuccess || before.lastSuccessRequestedAt != m_lastSuccessRequestedAt)
        Q_EMIT lastSuccessChanged();
    if (before.isLoading != m_isLoading)
        Q_EMIT loadingChanged();
    if (before.confirmed != m_confirmed)
        Q_EMIT confirmedChanged();
    if (!(before.state == state()))
        Q_EMIT stateChanged();
}

void ResourceStoreBase::seeded(const Observed &before, const std::optional<QString> &etag, const QDateTime &savedAt)
{
    m_etag = etag;
    m_lastSuccess = savedAt;
    ++m_revision;
    publish(before);
}

void ResourceStoreBase::loadSnapshot()
{
    readSnapshot();
    decodeSnapshot();
}

void ResourceStoreBase::readSnapshot()
{
    if (hasValue() || m_snapshot || !m_cache)
        return;
    m_snapshot = m_cache->read(m_client, m_cacheKey);
}

void ResourceStoreBase::decodeSnapshot()
{
    const std::optional<SnapshotCache::Snapshot> snapshot = std::exchange(m_snapshot, std::nullopt);
    const std::optional<QFuture<std::any>> parse = std::exchange(m_snapshotParse, std::nullopt);
    if (!snapshot || hasValue())
        return;
    // A parse still under way is left to end on its own: waiting for it here would hold the UI thread.
    if (parse && parse->isFinished() && parse->resultCount() > 0)
        seedFrom(parse->result(), *snapshot);
    else
        seedFrom(decoder()(snapshot->data), *snapshot);
}

void ResourceStoreBase::parseSnapshotOnWorker()
{
    if (!m_snapshot || m_snapshotParse || hasValue())
        return;
    m_snapshotParse = startOnWorker(decoder(), m_snapshot->data);
}

QCoro::Task<> ResourceStoreBase::snapshotParsed()
{
    if (!m_snapshotParse || m_snapshotParse->isFinished())
        co_return;
    // A copy: the store may go while the parse runs, and nothing of it is touched after.
    const QFuture<std::any> parse = *m_snapshotParse;
    co_await parse;
}

QCoro::Task<bool> ResourceStoreBase::refresh(bool again, bool full, CancelToken cancel)
{
    if (!m_inFlight)
        co_return co_await read(full, std::move(cancel));
    if (!again)
        co_return true;
    QPointer<ResourceStoreBase> self(this);
    OneShot<bool> turn;
    m_again.append(turn);
    co_await turn;
    if (!self)
        co_return true;
    // The first waiter to run starts the next read; the others queue behind it.
    co_return co_await refresh(true, full, std::move(cancel));
}

QString ResourceStoreBase::path(const std::optional<QString> &query) const
{
    if (!query)
        return m_resource;
    return m_resource + (m_resource.contains(u'?') ? u'&' : u'?') + *query;
}

QCoro::Task<bool> ResourceStoreBase::read(bool full, CancelToken cancel)
{
    QPointer<ResourceStoreBase> self(this);
    Observed before = observe();
    m_inFlight = true;
    m_isLoading = true;
    const QDateTime started = now();
    const std::optional<QString> query = m_nextQuery;
    // A snapshot still waiting to be decoded vouches with its tag as it will once decoded.
    const std::optional<QString> heldTag = hasValue() ? m_etag : m_snapshot ? m_snapshot->etag : std::nullopt;
    // Named here, not in the co_await below: GCC 12 mishandles temporaries of ?: there.
    const QString sentTag = !query && !full && heldTag ? *heldTag : QString();
    const QString readPath = path(query);
    publish(before);

    if (!m_api)
        co_return failed(APIError::unreachable(), cancel);

    // The caller's token and the store's own both end the read.
    const CancelToken readCancel;
    m_readCancel = readCancel;
    const auto link = connect(cancel.signal(), &CancelSignal::cancelled, this, [readCancel] { readCancel.cancel(); });
    if (cancel.isCancelled())
        readCancel.cancel();

    APIResult<FetchResult> answer = co_await m_api->fetch(readPath, sentTag, readCancel);
    if (!self)
        co_return true;
    if (StartTrace::enabled())
        StartTrace::mark(QByteArray("answered-" + m_resource.toUtf8()).constData());
    if (answer && answer->notModified && !hasValue()) {
        // The tag was a snapshot's that waited to be decoded: the answer vouches
        // for it only once it holds as the value.
        decodeSnapshot();
        if (!self)
            co_return true;
        if (!hasValue()) {
            warnSnapshotUndecoded(m_resource);
            answer = co_await m_api->fetch(readPath, QString(), readCancel);
            if (!self)
                co_return true;
        }
    }
    disconnect(link);
    if (!answer)
        co_return failed(answer.error(), cancel);

    FetchResult result = std::move(answer).value();
    if (result.notModified) {
        // What is held is current: no decoding, no snapshot, no value change.
        before = observe();
        recordSuccess(started);
        clearQuery(query);
        publish(before);
        finish();
        co_return true;
    }

    std::any decoded;
    m_decodedOnWorker = result.data.size() >= workerDecodeBytes;
    if (m_decodedOnWorker) {
        decoded = co_await decodeOnWorker(decoder(), result.data);
        if (!self)
            co_return true;
    } else {
        decoded = decoder()(result.data);
    }
    if (const std::optional<APIError> error = takeCandidate(std::move(decoded)))
        co_return failed(*error, cancel);
    overlayCandidate();
    if (!self)
        co_return true;
    m_etag = result.etag;
    // Written on the snapshot writer thread: two synced file replacements
    // would hold the UI thread for milliseconds.
    if (m_cache)
        m_cache->writeLater(m_client, m_cacheKey, result.data, result.etag, now());

    before = observe();
    recordSuccess(started);
    const bool changed = adoptCandidate();
    if (changed)
        ++m_revision;
    publish(before);
    if (changed) {
        runOnChange();
        if (!self)
            co_return true;
    }
    if (StartTrace::enabled())
        StartTrace::mark(QByteArray("published-" + m_resource.toUtf8()).constData());
    before = observe();
    clearQuery(query);
    publish(before);
    finish();
    co_return true;
}

QFuture<std::any> ResourceStoreBase::startOnWorker(Decoder decode, QByteArray bytes)
{
    // The worker holds only the bytes and a pure function, never the store.
    auto promise = std::make_shared<QPromise<std::any>>();
    QFuture<std::any> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, decode, bytes = std::move(bytes)] {
        promise->addResult(decode(bytes));
        promise->finish();
    });
    return future;
}

QCoro::Task<std::any> ResourceStoreBase::decodeOnWorker(Decoder decode, QByteArray bytes)
{
    co_return co_await startOnWorker(decode, std::move(bytes));
}

void ResourceStoreBase::releaseOnWorker(std::function<void()> release)
{
    QThreadPool::globalInstance()->start(std::move(release));
}

bool ResourceStoreBase::failed(const APIError &error, const CancelToken &cancel)
{
    dropCandidate();
    if (cancel.isCancelled()) {
        finish();
        return true;
    }
    qCCritical(logStore).noquote()
        << QStringLiteral("refresh %1 failed: %2 (APIError: %3)").arg(m_resource, describe(error), error.message());
    const Observed before = observe();
    m_lastError = error;
    publish(before);
    if (error.kind() == APIError::Kind::Unauthorized && m_onUnauthorized) {
        QPointer<ResourceStoreBase> self(this);
        // The handler may sign out and drop this store.
        const auto handler = m_onUnauthorized;
        handler();
        if (!self)
            return false;
    }
    finish();
    return false;
}

void ResourceStoreBase::recordSuccess(const QDateTime &started)
{
    m_lastError.reset();
    m_lastSuccess = now();
    m_lastSuccessRequestedAt = started;
    m_confirmed = true;
}

void ResourceStoreBase::clearQuery(const std::optional<QString> &used)
{
    if (used && m_nextQuery == used)
        m_nextQuery.reset();
}

void ResourceStoreBase::finish()
{
    const Observed before = observe();
    m_inFlight = false;
    m_isLoading = false;
    const QList<OneShot<bool>> waiting = std::exchange(m_again, {});
    publish(before);
    for (OneShot<bool> waiter : waiting)
        waiter.set(true); // each resumes from the event loop, in arrival order
}
