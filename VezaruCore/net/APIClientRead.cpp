// The hedged read: a GET races its first attempt against the hedge timer; a
// copy goes out on another lane when no response head came in time, or at once
// when the first attempt lost its connection. The first answer wins.
#include "base/Log.h"
#include "net/APIClient.h"

// One read in flight. Its handlers run one at a time from the event loop; it
// is deleted once decided and both legs have come back.
class APIClient::Race : public QObject
{
public:
    using QObject::QObject;
    ~Race() override
    {
        hedgeStop.cancel(); // lets the hedge timer's follower finish
        if (!decision.isReady()) { // the client went away first
            AttemptResult gone;
            gone.failure.cancelled = true;
            decision.set(std::move(gone));
        }
    }

    QNetworkRequest request;
    qint64 maxBody = 0;
    LaneRef firstLane;
    LaneRef copyLane;
    APIAttempt *first = nullptr;
    APIAttempt *copy = nullptr;
    bool firstPending = true;
    bool overdueCounted = false;
    bool copyPending = false;
    bool cancelled = false;
    bool decided = false;
    QList<TransportFailure> failures;
    CancelToken hedgeStop;
    OneShot<AttemptResult> decision;
};

QCoro::Task<APIResult<Reply>> APIClient::read(QNetworkRequest request, CancelToken cancel, qint64 maxBody)
{
    if (cancel.isCancelled()) {
        TransportFailure cancelled;
        cancelled.cancelled = true;
        logFailure("GET", request, cancelled, 1);
        co_return APIError::unreachable();
    }
    QPointer<APIClient> self(this);
    const OneShot<AttemptResult> decision
        = startRace(request, cancel, maxBody > 0 ? maxBody : m_maxAnswerBytes)->decision;
    AttemptResult outcome = co_await decision;
    if (!self)
        co_return APIError::unreachable();
    if (outcome.reply)
        co_return std::move(*outcome.reply);
    co_return APIError::from(outcome.failure);
}

APIClient::Race *APIClient::startRace(const QNetworkRequest &request, const CancelToken &cancel, qint64 maxBody)
{
    dropLostPools();
    auto *race = new Race(this);
    race->request = request;
    race->maxBody = maxBody;
    race->firstLane = m_current; // even when it has overdue reads
    ++m_current->users;
    race->first = new APIAttempt(m_current->manager, {request, "GET", {}, maxBody, {}}, race);
    followLeg(this, race, Leg::First, race->first->result());
    followHedge(this, race, m_clock->sleep(m_hedgeAfter, race->hedgeStop));
    connect(cancel.signal(), &CancelSignal::cancelled, race, [this, race] { onRaceCancelled(race); });
    return race;
}

QCoro::Task<> APIClient::followLeg(QPointer<APIClient> client, QPointer<Race> race, Leg leg,
                                   OneShot<AttemptResult> result)
{
    AttemptResult answer = co_await result;
    if (!client || !race)
        co_return;
    if (leg == Leg::First)
        client->onFirstAnswer(race, std::move(answer));
    else
        client->onCopyAnswer(race, std::move(answer));
}

QCoro::Task<> APIClient::followHedge(QPointer<APIClient> client, QPointer<Race> race, OneShot<bool> slept)
{
    co_await slept; // also when the sleep was stopped
    if (client && race)
        client->onCopyTime(race);
}

void APIClient::onCopyTime(Race *race)
{
    if (race->decided || race->copyLane || !race->firstPending || race->cancelled)
        return;
    // A head that arrived means the server is answering: never copy that read.
    if (race->first && race->first->headArrived())
        return;
    QString delay = QString::number(m_hedgeAfter, 'g', 15);
    if (!delay.contains(QLatin1Char('.')) && !delay.contains(QLatin1Char('e')))
        delay += QStringLiteral(".0");
    logHedge(race->request, QStringLiteral("no answer after %1 s").arg(delay));
    ++race->firstLane->overdueReads;
    race->overdueCounted = true;
    sendCopy(race);
}

void APIClient::sendCopy(Race *race)
{
    // The spare while the first lane is still current; after it was retired,
    // whatever lane replaced it.
    const LaneRef lane = m_current == race->firstLane ? ensureSpare() : m_current;
    ++lane->users;
    race->copyLane = lane;
    race->copyPending = true;
    race->copy = new APIAttempt(lane->manager, {race->request, "GET", {}, race->maxBody, {}}, race);
    followLeg(this, race, Leg::Copy, race->copy->result());
}

void APIClient::onFirstAnswer(Race *race, AttemptResult result)
{
    race->firstPending = false;
    if (race->first) {
        race->first->deleteLater();
        race->first = nullptr;
    }
    if (race->overdueCounted) {
        --race->firstLane->overdueReads;
        race->overdueCounted = false;
    }
    if (!race->decided) {
        if (result.reply) {
            // The copy lost; its lane (still the spare) is dropped so the next
            // hedge starts on a fresh connection.
            if (race->copyPending && race->copyLane == m_spare) {
                m_spare.reset();
                race->copyLane->retired = true;
            }
            decide(race, std::move(result));
        } else {
            const TransportFailure failure = result.failure;
            logFailure("GET", race->request, failure, 1);
            race->failures.append(failure);
            if (failure.isConnectionLevel())
                retire(race->firstLane);
            if (race->cancelled) {
                decide(race, std::move(result));
            } else if (race->copyPending) {
                // the copy may still answer
            } else if (!race->copyLane && failure.isConnectionLevel()) {
                logHedge(race->request, QStringLiteral("the first try failed"));
                sendCopy(race);
            } else {
                AttemptResult chosen;
                chosen.failure = chooseFailure(race->failures);
                decide(race, std::move(chosen));
            }
        }
    }
    leave(race->firstLane);
    finishIfDrained(race);
}

void APIClient::onCopyAnswer(Race *race, AttemptResult result)
{
    race->copyPending = false;
    if (race->copy) {
        race->copy->deleteLater();
        race->copy = nullptr;
    }
    if (!race->decided) {
        if (result.reply) {
            if (race->firstPending) {
                promote(race->copyLane, race->firstLane);
                qCInfo(logAPI).noquote()
                    << QStringLiteral("GET %1: answered on the fresh connection, which now carries everything")
                           .arg(race->request.url().path(QUrl::FullyEncoded));
            }
            decide(race, std::move(result));
        } else {
            logFailure("GET", race->request, result.failure, 2);
            race->failures.append(result.failure);
            if (result.failure.isConnectionLevel())
                retire(race->copyLane);
            if (!race->firstPending || race->cancelled) {
                AttemptResult chosen;
                chosen.failure = chooseFailure(race->failures);
                decide(race, std::move(chosen));
            }
        }
    }
    leave(race->copyLane);
    finishIfDrained(race);
}

void APIClient::onRaceCancelled(Race *race)
{
    if (race->decided)
        return;
    race->cancelled = true;
    race->hedgeStop.cancel();
    if (race->first)
        race->first->cancel();
    if (race->copy)
        race->copy->cancel();
}

void APIClient::decide(Race *race, AttemptResult outcome)
{
    race->decided = true;
    race->decision.set(std::move(outcome));
    // The losers come back as cancellations and only settle their lanes.
    race->hedgeStop.cancel();
    if (race->first)
        race->first->cancel();
    if (race->copy)
        race->copy->cancel();
}

void APIClient::finishIfDrained(Race *race)
{
    if (race->decided && !race->firstPending && !race->copyPending)
        race->deleteLater();
}

TransportFailure APIClient::chooseFailure(const QList<TransportFailure> &failures)
{
    for (const TransportFailure &failure : failures)
        if (!failure.meansOffline())
            return failure;
    if (!failures.isEmpty())
        return failures.last();
    return TransportFailure{};
}
