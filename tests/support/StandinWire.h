#pragma once
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>

class QNetworkAccessManager;
class QNetworkRequest;
class StandinServer;

// One answer of a local server, read straight off the wire.
struct WireAnswer
{
    int status = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QJsonObject json; // the body, when it is a JSON object

    QJsonObject data() const { return json.value(QLatin1String("data")).toObject(); }
    QString reason() const { return json.value(QLatin1String("reason")).toString(); }
    QByteArray etag() const { return headers.value("etag"); }
};

// Sends one request and waits on the reply's own signal, so each exchange
// takes as long as the server does. No answer within 5 s ends the run.
WireAnswer exchange(QNetworkAccessManager &nam, const QNetworkRequest &request, const QByteArray &method,
                    const QByteArray &body = {});

// The Location a page answers with, without following it.
QByteArray redirectLocation(const QUrl &page);
// Appends every string anywhere in a JSON value to `out` (values, not keys).
void collectStrings(const QJsonValue &value, QStringList *out);
QUrl redirectOf(const QUrl &page);

// Requests the stand-in saw to exactly `path`, of `method` when one is given.
int countRequests(const StandinServer &server, const QString &path, const QByteArray &method = {});
// Requests to exactly `path` whose query holds `queryPart`.
int countQueried(const StandinServer &server, const QString &path, const QString &queryPart);

// `body`, a JSON object, laid out anew as another server might send it: its
// fields in reverse order, each on a line of its own, a space around each
// colon. Parsed and written out again, it is no longer these bytes: a test
// that serves it sees whether what was sent is kept as sent.
QByteArray laidOutAnew(const QByteArray &body);

// A field of a goal's step as the stand-in holds it now; "(missing)" when there is no such step.
QString heldStepField(StandinServer &server, const QString &goalId, const QString &taskId, const QString &field);

// Changes one goal of a home payload held by the stand-in, in place.
template <typename Edit> void editGoal(QJsonObject &crew, const QString &goalId, Edit edit)
{
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    for (qsizetype i = 0; i < goals.size(); ++i) {
        QJsonObject goal = goals.at(i).toObject();
        if (goal.value(QLatin1String("id")).toString() != goalId)
            continue;
        edit(goal);
        goals.replace(i, goal);
    }
    crew.insert(QLatin1String("goals"), goals);
}
