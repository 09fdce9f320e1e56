#pragma once
#include "base/CancelToken.h"
#include "base/Clock.h"
#include "base/Envelope.h"
#include "base/JSONValue.h"
#include "base/OneShot.h"
#include "net/APIAttempt.h"
#include "net/APIError.h"
#include "net/APIResult.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// The answer of a conditional GET: fresh bytes with their entity tag, or "what
// you hold is current".
struct FetchResult
{
    bool notModified = false;
    QByteArray data;
    std::optional<QString> etag;

    static FetchResult fresh(QByteArray data, std::optional<QString> etag = std::nullopt)
    {
        return FetchResult{false, std::move(data), std::move(etag)};
    }
    static FetchResult unchanged() { return FetchResult{true, {}, std::nullopt}; }
    bool operator==(const FetchResult &other) const = default;
};

// The answer of a POST whose status the caller judges itself.
struct RawAnswer
{
    int status = 0;
    JSONValue body; // null when the body is not JSON
};

// How an APIClient is built; the defaults are the app's.
struct APIClientOptions
{
    static constexpr double defaultHedgeAfter = 3.0;
    static constexpr double defaultReadTimeout = 12.0;
    static constexpr double requestTimeout = 60.0;

    double hedgeAfter = defaultHedgeAfter; // seconds without a response head before a read is copied
    double readTimeout = defaultReadTimeout; // seconds of silence that end a read
    double writeTimeout = requestTimeout; // seconds of silence that end a write
    Clock *clock = nullptr; // the hedge timer's clock; the system clock when none
    // A caller's connection pool for the first lane; the client never deletes it.
    QNetworkAccessManager *manager = nullptr;
    // Makes the pool of every lane the client creates itself (and deletes when done).
    std::function<QNetworkAccessManager *()> makeManager;
    qint64 maxAnswerBytes = qint64(16) << 20; // JSON answers
    qint64 maxFileBytes = qint64(200) << 20; // reply files
};

// The one HTTP client of the service. Reads (GET) start on the current lane
// and, when no response head has come within the hedge delay, go out once
// more on a spare lane; the first answer wins and a winning spare becomes the
// current lane. Writes (POST) take turns per write key and are sent once.
// Every failure is an APIError. Main thread only.
class APIClient : public QObject
{
    Q_OBJECT
public:
    using TokenSource = std::function<QString()>;
    using ManagerFactory = std::function<QNetworkAccessManager *()>;
    using Progress = std::function<void(double)>;

    static constexpr double defaultHedgeAfter = APIClientOptions::defaultHedgeAfter;
    static constexpr double defaultReadTimeout = APIClientOptions::defaultReadTimeout;
    static constexpr double requestTimeout = APIClientOptions::requestTimeout;

    using Options = APIClientOptions;

    APIClient(const QUrl &baseURL, TokenSource token, Options options = {}, QObject *parent = nullptr);
    ~APIClient() override;

    QUrl baseURL() const { return m_baseURL; }

    // A pool with nothing cached or persisted, redirects kept to the same origin.
    static QNetworkAccessManager *defaultManager();
    // Lets failures count as offline while the system reports no network.
    // Call once at start-up; without a backend the state is unknown, not offline.
    static void watchReachability();

    // ---- transport

    // A request for `path` resolved against the base URL, with the fixed headers
    // and, for the service's own origin only, the bearer token.
    QNetworkRequest makeRequest(const QString &path) const;
    // A hedged GET. Any HTTP answer is a success; the status is judged by the caller.
    // `maxBody` 0 takes the client's limit for JSON answers.
    QCoro::Task<APIResult<Reply>> read(QNetworkRequest request, CancelToken cancel = CancelToken::none(),
                                       qint64 maxBody = 0);
    // One POST in the turn of `key`; never repeated.
    QCoro::Task<APIResult<Reply>> write(QNetworkRequest request, QString key, QByteArray body, Progress progress = {},
                                        CancelToken cancel = CancelToken::none());

    // ---- calls

    // Conditional GET of "/api/dash/" + path; a 304 gives FetchResult::unchanged()
    // when a tag was sent, and is an error when none was.
    QCoro::Task<APIResult<FetchResult>> fetch(QString path, QString etag = {},
                                              CancelToken cancel = CancelToken::none());
    // One reply file by its 32-character id.
    QCoro::Task<APIResult<QByteArray>> file(QString id, CancelToken cancel = CancelToken::none());
    // GET of a whole path: status mapped, "ok": false refused, body parsed (null when not JSON).
    QCoro::Task<APIResult<JSONValue>> get(QString path, CancelToken cancel = CancelToken::none());
    // POST of a whole path whose status and body the caller judges.
    QCoro::Task<APIResult<RawAnswer>> postRaw(QString path, JSONValue::Object body,
                                              CancelToken cancel = CancelToken::none());
    // POST of a whole path: status mapped, "ok": false refused.
    QCoro::Task<APIResult<JSONValue>> post(QString path, JSONValue::Object body,
                                           CancelToken cancel = CancelToken::none());
    // `post` to "/api/dash/" + path.
    QCoro::Task<APIResult<JSONValue>> postDash(QString path, JSONValue::Object body,
                                               CancelToken cancel = CancelToken::none());
    // Uploads ready-made JSON bytes to "/api/dash/" + path, reporting progress
    // (never 1.0 from the upload itself); then as `post`.
    QCoro::Task<APIResult<JSONValue>> postData(QString path, QByteArray body, Progress progress = {},
                                               CancelToken cancel = CancelToken::none());

    // The "data" of a dash envelope {"ok", "data"}; "ok" is not looked at here.
    template <typename T> static APIResult<T> decodeEnvelope(const QByteArray &bytes)
    {
        auto envelope = Envelope<T>::fromJson(bytes);
        if (!envelope)
            return APIError::decoding(envelope.error().left(200));
        if (!envelope->data)
            return APIError::decoding(QStringLiteral("missing data"));
        return std::move(*envelope->data);
    }

    // The turn a POST waits for: writes about one draft, one goal step, one
    // goal's state, one chat, or the account go one after another.
    static QString writeKey(const QString &path, const JSONValue::Object &body);

    // The failure a read reports: the first that does not mean offline, else the last.
    static TransportFailure chooseFailure(const QList<TransportFailure> &failures);

    // ---- state, for tests and diagnostics

    struct LaneState
    {
        int id = 0;
        int users = 0;
        int overdueReads = 0;
        bool owned = false;
        bool retired = false;
        bool closed = false;
    };
    LaneState currentLane() const;
    std::optional<LaneState> spareLane() const;
    // Lanes not yet closed: current, spare and retired ones still serving requests.
    int openLanes() const;
    bool isWriting(const QString &key) const { return m_writingKeys.contains(key); }
    int waitingWriters(const QString &key) const { return int(m_waitingWrites.value(key).size()); }

private:
    struct Lane
    {
        int id = 0;
        QPointer<QNetworkAccessManager> manager;
        bool owned = false;
        int users = 0;
        int overdueReads = 0;
        bool retired = false;
        bool closed = false;
    };
    using LaneRef = std::shared_ptr<Lane>;
    class Race;
    enum class Leg { First, Copy };

    LaneRef makeLane(QNetworkAccessManager *manager, bool owned);
    LaneRef ensureSpare();
    void dropLostPools();
    void retire(const LaneRef &lane);
    void promote(const LaneRef &winner, const LaneRef &over);
    void leave(const LaneRef &lane);
    void closeIfDone(const LaneRef &lane);
    static LaneState stateOf(const Lane &lane);

    Race *startRace(const QNetworkRequest &request, const CancelToken &cancel, qint64 maxBody);
    void sendCopy(Race *race);
    void onCopyTime(Race *race);
    void onFirstAnswer(Race *race, AttemptResult result);
    void onCopyAnswer(Race *race, AttemptResult result);
    void onRaceCancelled(Race *race);
    void decide(Race *race, AttemptResult outcome);
    void finishIfDrained(Race *race);
    static QCoro::Task<> followLeg(QPointer<APIClient> client, QPointer<Race> race, Leg leg,
                                   OneShot<AttemptResult> result);
    static QCoro::Task<> followHedge(QPointer<APIClient> client, QPointer<Race> race, OneShot<bool> slept);
    static void logFailure(const QByteArray &method, const QNetworkRequest &request, const TransportFailure &failure,
                           int attempt);
    static void logHedge(const QNetworkRequest &request, const QString &reason);

    OneShot<bool> takeWriteTurn(const QString &key);
    void endWriteTurn(const QString &key);

    QCoro::Task<APIResult<FetchResult>> fetchBytes(QString path, QString etag, qint64 maxBody, QString unexpected304,
                                                   CancelToken cancel);
    QCoro::Task<APIResult<Reply>> sendJSON(QString path, JSONValue::Object body, CancelToken cancel);
    static APIResult<JSONValue> judge(const Reply &reply);

    QUrl m_baseURL;
    TokenSource m_token;
    ManagerFactory m_makeManager;
    double m_hedgeAfter;
    double m_readTimeout;
    double m_writeTimeout;
    Clock *m_clock;
    qint64 m_maxAnswerBytes;
    qint64 m_maxFileBytes;
    LaneRef m_current;
    LaneRef m_spare;
    QList<LaneRef> m_open; // every lane not yet closed
    int m_laneSerial = 0;
    QSet<QString> m_writingKeys;
    QHash<QString, QList<OneShot<bool>>> m_waitingWrites;
    QHash<APIAttempt *, LaneRef> m_writesOnTheWire;
};
