/*
 * Sends POSTs one at a time per key over a small set of connection pools, the lanes, and decides
 * when a pool is replaced and closed. A write waits for its key's turn, picks a lane, counts
 * itself as a user of it, sends one attempt and suspends until the result comes. It then retires
 * the lane if the connection itself failed, leaves it and hands the turn on. A retired lane closes
 * only once its user count is back to zero, so every count up needs exactly one matching leave().
 * Both the lane and the turn are held across suspension, while the client itself may be deleted.
 */
#include "net/APIClient.h"
#include "base/Log.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>

#include <cmath>

namespace {
int toMs(double seconds)
{
    // Rounds up and stays between 1 ms and one day: 0.0004 s gives 1, 12 s gives 12000. The lower
    // bound matters because Qt reads a transfer timeout of 0 as no timeout at all.
    return int(std::clamp(std::ceil(seconds * 1000), 1.0, 24.0 * 3600 * 1000));
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host()
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
        == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}
} // namespace

APIClient::APIClient(const QUrl &baseURL, TokenSource token, Options options, QObject *parent)
    : QObject(parent), m_baseURL(baseURL), m_token(std::move(token)), m_hedgeAfter(options.hedgeAfter),
      m_readTimeout(options.readTimeout), m_writeTimeout(options.writeTimeout),
      m_clock(options.clock ? options.clock : Clock::system()), m_maxAnswerBytes(options.maxAnswerBytes),
      m_maxFileBytes(options.maxFileBytes)
{
    // A given factory wins for every lane made later, even when the caller also passes a pool for
    // the first one.
    if (options.makeManager) {
        m_makeManager = std::move(options.makeManager);
    } else if (options.manager) {
        // New lanes copy the caller's pool settings.
        QPointer<QNetworkAccessManager> model = options.manager;
        // The guarded pointer lets this factory outlive the caller's pool; once that is gone, new
        // lanes get the plain default settings.
        m_makeManager = [model] {
            QNetworkAccessManager *made = defaultManager();
            if (model) {
                made->setProxy(model->proxy());
                made->setRedirectPolicy(model->redirectPolicy());
                made->setTransferTimeout(model->transferTimeout());
            }
            return made;
        };
    } else {
        m_makeManager = &APIClient::defaultManager;
    }
    m_current = options.manager ? makeLane(options.manager, false) : makeLane(nullptr, true);
}

APIClient::~APIClient()
{
    // Writes already on the wire are let finish, so what the person did still
    // reaches the service; their pools go once they have. Reads in flight are
    // cancelled as their races are deleted with this object, and the other
    // pools this client made go with it. Writers still queued for a turn learn
    // that there will be none.
    QHash<QNetworkAccessManager *, std::shared_ptr<int>> running;
    // Pools are counted by manager because several writes can share one: with two replies running,
    // the first to finish leaves 1 and the second deletes the pool. A borrowed pool is left to its
    // owner.
    for (auto it = m_writesOnTheWire.cbegin(); it != m_writesOnTheWire.cend(); ++it) {
        QNetworkReply *reply = it.key()->detach();
        QNetworkAccessManager *manager = it.value()->manager;
        if (!reply || !manager || !it.value()->owned)
            continue;
        // Without this, the pool would be deleted as a child of the client and take the running
        // replies with it.
        manager->setParent(nullptr);
        std::shared_ptr<int> &left = running[manager];
        if (!left)
            left = std::make_shared<int>(0);
        ++*left;
        connect(reply, &QNetworkReply::finished, manager, [manager, left = left] {
            if (--*left == 0)
                manager->deleteLater();
        });
    }
    // The queues are moved out before anyone is woken, so a waiter that runs at once cannot change
    // the list being walked.
    const auto queues = std::exchange(m_waitingWrites, {});
    for (const auto &queue : queues)
        for (OneShot<bool> waiter : queue)
            waiter.set(false);
}

QNetworkAccessManager *APIClient::defaultManager()
{
    auto *manager = new QNetworkAccessManager();
    // Nothing is cached (no cache is set) and cookies live only in memory.
    // Redirects stay on the origin, so the bearer token never travels elsewhere.
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    manager->setTransferTimeout(20'000);
    manager->setAutoDeleteReplies(false);
    return manager;
}

void APIClient::watchReachability()
{
    // Repeated calls do nothing once a backend is loaded.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

QNetworkRequest APIClient::makeRequest(const QString &path) const
{
    const QUrl reference(path, QUrl::StrictMode);
    // An absolute path such as "/api/x" replaces the whole path of the base URL; one that fails
    // strict parsing falls back to the base URL itself.
    const QUrl url = reference.isValid() ? m_baseURL.resolved(reference) : m_baseURL;
    QNetworkRequest request(url);
    request.setTransferTimeout(toMs(requestTimeout));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    request.setRawHeader("x-kq", "1");
    request.setRawHeader("Accept", "application/json");
    // Asked for on each request, so a changed token takes effect with the next one.
    const QString token = m_token ? m_token() : QString();
    // A path that names another host never carries the token there.
    if (!token.isEmpty() && sameOrigin(url, m_baseURL))
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

// ---- lanes

APIClient::LaneRef APIClient::makeLane(QNetworkAccessManager *manager, bool owned)
{
    if (owned) {
        // An owned lane always ends up with a pool, even if the factory returns null. Parenting it
        // to the client covers lanes still open when the client goes.
        if (!manager)
            manager = m_makeManager();
        if (!manager)
            manager = defaultManager();
        manager->setParent(this);
    }
    auto lane = std::make_shared<Lane>();
    lane->id = ++m_laneSerial;
    lane->manager = manager;
    lane->owned = owned;
    m_open.append(lane);
    return lane;
}

APIClient::LaneRef APIClient::ensureSpare()
{
    // The spare is made on first need and then kept until it is promoted or retired.
    if (!m_spare)
        m_spare = makeLane(nullptr, true);
    return m_spare;
}

// A caller's pool deleted under the client cannot carry requests any more.
void APIClient::dropLostPools()
{
    // The spare goes first: retire() moves the spare into the current slot, so a dead one must be
    // out of the way before the current lane is replaced.
    if (m_spare && !m_spare->manager)
        retire(m_spare);
    if (!m_current->manager)
        retire(m_current);
}

void APIClient::retire(const LaneRef &lane)
{
    // There is always a current lane afterwards. A lane that is neither current nor spare is
    // ignored, so two writes failing on the same lane replace it only once.
    if (lane == m_current) {
        m_current = m_spare ? m_spare : makeLane(nullptr, true);
        m_spare.reset();
    } else if (lane == m_spare) {
        m_spare.reset();
    } else {
        return;
    }
    lane->retired = true;
    closeIfDone(lane);
}

void APIClient::promote(const LaneRef &winner, const LaneRef &over)
{
    // Only a win over the lane that is still current counts; a late result must not displace a
    // newer lane.
    if (over != m_current || winner == m_current || winner->closed)
        return;
    if (winner == m_spare)
        m_spare.reset();
    // A winner may have been retired while its request ran; clearing the mark keeps it from
    // closing when its users leave.
    winner->retired = false;
    m_current = winner;
    over->retired = true;
    closeIfDone(over);
}

void APIClient::leave(const LaneRef &lane)
{
    --lane->users;
    closeIfDone(lane);
}

void APIClient::closeIfDone(const LaneRef &lane)
{
    // The closed flag makes this run once per lane. Deletion is deferred because the call may come
    // from a handler of one of the pool's own replies.
    if (!lane->retired || lane->users > 0 || lane->closed)
        return;
    lane->closed = true;
    m_open.removeOne(lane);
    // Its last request has left: the pool and its connections go.
    if (lane->owned && lane->manager)
        lane->manager->deleteLater();
}

APIClient::LaneState APIClient::stateOf(const Lane &lane)
{
    return LaneState{lane.id, lane.users, lane.overdueReads, lane.owned, lane.retired, lane.closed};
}

APIClient::LaneState APIClient::currentLane() const
{
    return stateOf(*m_current);
}

std::optional<APIClient::LaneState> APIClient::spareLane() const
{
    if (!m_spare)
        return std::nullopt;
    return stateOf(*m_spare);
}

int APIClient::openLanes() const
{
    return int(m_open.size());
}

// ---- log lines: method and path only, never headers, query or body

void APIClient::logFailure(const QByteArray &method, const QNetworkRequest &request, const TransportFailure &failure,
                           int attempt)
{
    const QString path = QString::fromLatin1(request.url().path(QUrl::FullyEncoded).toLatin1());
    if (failure.cancelled) {
        qCDebug(logAPI).noquote()
            << QStringLiteral("%1 %2 cancelled (attempt %3)").arg(QString::fromLatin1(method), path).arg(attempt);
        return;
    }
    QString what;
    if (failure.judged) {
        QDebug(&what).nospace().noquote() << "APIError " << *failure.judged;
    } else {
        // The lookup gives null for a code the enum does not know, shown as "?". A timeout reads
        // "QNetworkReply::TimeoutError 4".
        const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(failure.code);
        what = QStringLiteral("QNetworkReply::%1 %2").arg(QLatin1String(name ? name : "?")).arg(int(failure.code));
        if (failure.disconnected)
            what += QStringLiteral(" (no network)");
    }
    qCWarning(logAPI).noquote()
        << QStringLiteral("%1 %2 failed: %3 (attempt %4)").arg(QString::fromLatin1(method), path, what).arg(attempt);
}

void APIClient::logHedge(const QNetworkRequest &request, const QString &reason)
{
    qCInfo(logAPI).noquote() << QStringLiteral("GET %1: %2, asking again on a fresh connection")
                                    .arg(request.url().path(QUrl::FullyEncoded), reason);
}

// ---- ordered writes

OneShot<bool> APIClient::takeWriteTurn(const QString &key)
{
    OneShot<bool> turn;
    // A free key is granted at once; otherwise the caller queues behind earlier writers. Each
    // granted turn must be given back through endWriteTurn().
    if (!m_writingKeys.contains(key)) {
        m_writingKeys.insert(key);
        turn.set(true);
    } else {
        m_waitingWrites[key].append(turn);
    }
    return turn;
}

void APIClient::endWriteTurn(const QString &key)
{
    auto queue = m_waitingWrites.find(key);
    if (queue != m_waitingWrites.end()) {
        OneShot<bool> next = queue->takeFirst();
        // Empty queues are erased, so a queue that is found always has a first entry to take. This
        // happens before the waiter is woken, since it may queue or end turns itself.
        if (queue->isEmpty())
            m_waitingWrites.erase(queue);
        next.set(true); // the key stays taken: it passes straight to `next`
        return;
    }
    m_writingKeys.remove(key);
}

QCoro::Task<APIResult<Reply>> APIClient::write(QNetworkRequest request, QString key, QByteArray body, Progress progress,
                                               CancelToken cancel)
{
    // The client can be deleted during either wait, so members are touched only after this pointer
    // has been checked again.
    QPointer<APIClient> self(this);
    // Cancellation does not cut the wait short: the turn is taken, then handed on.
    const bool turn = co_await takeWriteTurn(key);
    // A false turn was never held, so there is nothing to hand on here.
    if (!self || !turn)
        co_return APIError::unreachable();
    if (cancel.isCancelled()) {
        TransportFailure cancelled;
        cancelled.cancelled = true;
        logFailure("POST", request, cancelled, 1);
        endWriteTurn(key);
        co_return APIError::unreachable();
    }
    // A lane whose reads wait on hedged copies is likely stuck: use the spare.
    dropLostPools();
    const LaneRef lane = m_current->overdueReads >= 1 ? ensureSpare() : m_current;
    // Counted before suspending, so the lane cannot close under the running request.
    ++lane->users;
    request.setTransferTimeout(toMs(m_writeTimeout));
    if (!request.header(QNetworkRequest::ContentTypeHeader).isValid())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    APIAttempt::Send send{request, "POST", std::move(body), m_maxAnswerBytes, std::move(progress)};
    auto *attempt = new APIAttempt(lane->manager, std::move(send), this);
    connect(cancel.signal(), &CancelSignal::cancelled, attempt, &APIAttempt::cancel);
    m_writesOnTheWire.insert(attempt, lane);

    const AttemptResult result = co_await attempt->result();
    if (!self)
        co_return APIError::unreachable();
    // Taken off the list first, so the destructor detaches only attempts that are still running.
    m_writesOnTheWire.remove(attempt);
    attempt->deleteLater();
    // An HTTP error status still counts as a reply and leaves the lane in place; only failures of
    // the connection itself retire it.
    if (!result.reply) {
        logFailure("POST", request, result.failure, 1);
        if (result.failure.isConnectionLevel())
            retire(lane); // so the caller's retry takes a fresh connection
    }
    leave(lane);
    // The turn passes on last, so the next writer of this key already finds the replacement lane.
    endWriteTurn(key);
    if (!result.reply)
        co_return APIError::from(result.failure);
    co_return *result.reply;
}
