#pragma once
#include "base/CancelToken.h"
#include "base/OneShot.h"
#include "net/APIError.h"
#include "store/DataState.h"
#include "store/SnapshotCache.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class APIClient;
class Clock;

// The observable half of a resource store, apart from the value's type so that
// QML can bind to it: the display state, the last error, the success times,
// loading and confirmed, and a revision that moves with every value change.
// Properties notify only when they really change.
//
// It also runs the reads: conditional GETs with the held entity tag, one at a
// time per store; a refresh asked while one runs either returns at once or
// waits and reads again after it. ResourceStore<T> adds the value.
// Main thread only.
class ResourceStoreBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString resource READ resource CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY valueChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)
    Q_PROPERTY(DataState::Kind stateKind READ stateKind NOTIFY stateChanged)
    Q_PROPERTY(QString stateMessage READ stateMessage NOTIFY stateChanged)
    Q_PROPERTY(QDateTime staleAsOf READ staleAsOf NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY lastErrorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY lastErrorChanged)
    Q_PROPERTY(QDateTime lastSuccess READ lastSuccess NOTIFY lastSuccessChanged)
    Q_PROPERTY(QDateTime lastSuccessRequestedAt READ lastSuccessRequestedAt NOTIFY lastSuccessChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool confirmed READ confirmed NOTIFY confirmedChanged)

public:
    // Answers at least this long are decoded on a worker thread, so that the
    // UI thread only compares and keeps the typed value; shorter ones cost
    // less than the trip.
    static constexpr qsizetype workerDecodeBytes = 64 * 1024;

    struct Setup
    {
        std::optional<SnapshotCache> cache; // none: no snapshots are read or written
        QString client; // the signed-in client; names the snapshot folder
        QString cacheKey; // empty: the resource
        Clock *clock = nullptr; // the system clock when none
    };

    ResourceStoreBase(QString resource, APIClient *api, Setup setup, QObject *parent = nullptr);
    ~ResourceStoreBase() override;

    // Reads the resource. `again`: when a read is running, wait for it and read
    // once more instead of returning at once. `full`: send no entity tag.
    // false only when a read was made and failed (see lastError()); a read
    // whose `cancel` fired, or whose store went away, counts as true.
    QCoro::Task<bool> refresh(bool again = false, bool full = false, CancelToken cancel = CancelToken::none());
    // Seeds a store without a value from its snapshot; silent when there is none.
    void loadSnapshot();
    // The two halves of loadSnapshot(). Reading only takes the files: a read
    // started before the decode already sends the snapshot's entity tag, and a
    // "not modified" answer decodes it. A snapshot that then does not decode
    // is read again in full. Decoding is silent without a snapshot waiting and
    // drops it when the store got a value meanwhile.
    void readSnapshot();
    void decodeSnapshot();
    bool snapshotWaiting() const { return m_snapshot.has_value(); }
    // Between the halves: the snapshot read waiting is parsed on a worker
    // thread, and ends once that parse is done (at once without one). The
    // decode then only takes the parsed value; one that comes before the
    // parse is done parses the bytes itself.
    void parseSnapshotOnWorker();
    QCoro::Task<> snapshotParsed();

    QString resource() const { return m_resource; }
    QString cacheKey() const { return m_cacheKey; }
    QString client() const { return m_client; }
    int revision() const { return m_revision; }
    virtual bool hasValue() const = 0;
    DataState state() const;
    DataState::Kind stateKind() const { return state().kind; }
    QString stateMessage() const { return state().message; }
    QDateTime staleAsOf() const { return state().asOf; }
    const std::optional<APIError> &lastError() const { return m_lastError; }
    bool hasError() const { return m_lastError.has_value(); }
    QString errorMessage() const { return m_lastError ? m_lastError->message() : QString(); }
    QDateTime lastSuccess() const { return m_lastSuccess; }
    QDateTime lastSuccessRequestedAt() const { return m_lastSuccessRequestedAt; }
    bool isLoading() const { return m_isLoading; }
    bool confirmed() const { return m_confirmed; }
    const std::optional<QString> &etag() const { return m_etag; }
    bool isInFlight() const { return m_inFlight; }
    int waitingCallers() const { return int(m_again.size()); }

    APIClient *api() const { return m_api; }
    void setApi(APIClient *api) { m_api = api; }
    // Run after a read fails as unauthorized, while loading is still true.
    void setOnUnauthorized(std::function<void()> handler) { m_onUnauthorized = std::move(handler); }
    // A query added to reads until one succeeds with it ("open=1").
    void setNextQuery(std::optional<QString> query) { m_nextQuery = std::move(query); }
    const std::optional<QString> &nextQuery() const { return m_nextQuery; }

Q_SIGNALS:
    void valueChanged();
    void stateChanged();
    void lastErrorChanged();
    void lastSuccessChanged();
    void loadingChanged();
    void confirmedChanged();

protected:
    // What observers see, taken before a change so that only real changes notify.
    struct Observed
    {
        int revision = 0;
        bool hasValue = false;
        DataState state;
        std::optional<APIError> lastError;
        QDateTime lastSuccess;
        QDateTime lastSuccessRequestedAt;
        bool isLoading = false;
        bool confirmed = false;
    };
    Observed observe() const;
    void publish(const Observed &before);

    // The value's side, given by ResourceStore<T>.
    virtual bool heldIsAbsent() const = 0;
    virtual bool heldIsEmpty() const = 0;
    // Decodes an answer into an opaque result; pure, so it may run on any
    // thread while the store goes on (or goes away).
    using Decoder = std::any (*)(const QByteArray &bytes);
    virtual Decoder decoder() const = 0;
    // Makes a decoded result the candidate; the error when it did not decode.
    virtual std::optional<APIError> takeCandidate(std::any decoded) = 0;
    virtual void overlayCandidate() = 0;
    // Makes the candidate the value when it differs from the held one (or none
    // is held); true when it did. The candidate is gone afterwards.
    virtual bool adoptCandidate() = 0;
    virtual void dropCandidate() = 0;
    // Runs the owner's change handler with the held value.
    virtual void runOnChange() = 0;

    // Makes a snapshot's decoded bytes (the decoder's result) the value when they decoded.
    virtual void seedFrom(std::any decoded, const SnapshotCache::Snapshot &snapshot) = 0;
    // Seeds the value's fields from a snapshot whose bytes decoded; the caller
    // has already set the value.
    void seeded(const Observed &before, const std::optional<QString> &etag, const QDateTime &savedAt);
    void addRevision() { ++m_revision; }
    QDateTime now() const;
    const std::optional<SnapshotCache> &cache() const { return m_cache; }
    // Whether the answer being taken was decoded on a worker: its value may
    // then also be freed on one.
    bool decodedOnWorker() const { return m_decodedOnWorker; }
    // Frees a value on a worker thread, where it cannot hold the UI thread
    // (a long list is tens of thousands of blocks to free).
    template <typename V> static void releaseOnWorker(V value)
    {
        releaseOnWorker(
            std::function<void()>([held = std::make_shared<V>(std::move(value))]() mutable { held.reset(); }));
    }

private:
    static void releaseOnWorker(std::function<void()> release);
    QCoro::Task<bool> read(bool full, CancelToken cancel);
    static QFuture<std::any> startOnWorker(Decoder decode, QByteArray bytes);
    static QCoro::Task<std::any> decodeOnWorker(Decoder decode, QByteArray bytes);
    bool failed(const APIError &error, const CancelToken &cancel);
    void recordSuccess(const QDateTime &started);
    void clearQuery(const std::optional<QString> &used);
    void finish();
    QString path(const std::optional<QString> &query) const;

    const QString m_resource;
    const QString m_cacheKey;
    const QString m_client;
    const std::optional<SnapshotCache> m_cache;
    Clock *const m_clock;
    QPointer<APIClient> m_api;
    std::function<void()> m_onUnauthorized;
    std::optional<QString> m_nextQuery;

    std::optional<APIError> m_lastError;
    bool m_decodedOnWorker = false;
    QDateTime m_lastSuccess;
    QDateTime m_lastSuccessRequestedAt;
    bool m_isLoading = false;
    bool m_confirmed = false;
    int m_revision = 0;
    std::optional<QString> m_etag;
    std::optional<SnapshotCache::Snapshot> m_snapshot; // read, not decoded yet
    std::optional<QFuture<std::any>> m_snapshotParse; // its parse on a worker
    bool m_inFlight = false;
    QList<OneShot<bool>> m_again;
    CancelToken m_readCancel; // ends the read in flight when the store goes
};
