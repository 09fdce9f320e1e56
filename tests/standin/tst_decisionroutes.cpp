#include "Clock.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
struct Answer {
    int status = 0;
    QJsonObject json;
    QString reason() const { return json.value(QLatin1String("reason")).toString(); }
};

QStringList idsOf(const QJsonArray &list)
{
    QStringList ids;
    for (const QJsonValue &element : list)
        ids.append(element.toObject().value(QLatin1String("id")).toString());
    return ids;
}
} // namespace

class TestDecisionRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {}, bool signedIn = true)
    {
        QNetworkRequest request(m_server->baseUrl().resolved(QUrl(path)));
        if (signedIn)
            request.setRawHeader("Authorization", "Bearer " + m_server->state().seededSeatToken().toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(m_nam->sendCustomRequest(request, method, body));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(5000))
            qFatal("no answer from the stand-in within 5 s");
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }
    Answer post(const QString &name, const QJsonObject &body)
    {
        return send("POST", QStringLiteral("/api/dash/") + name, QJsonDocument(body).toJson());
    }
    QStringList listedDrafts()
    {
        const Answer answer = send("GET", QStringLiteral("/api/dash/approvals"));
        return idsOf(answer.json.value(QLatin1String("data")).toObject().value(QLatin1String("items")).toArray());
    }
    QJsonObject decisionLog() { return m_server->state().payload(QStringLiteral("decision-log")); }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC));
        m_server = std::make_unique<StandinServer>(m_clock.get());
        QVERIFY2(m_server->listen(0), qPrintable(m_server->errorString()));
        m_nam = std::make_unique<QNetworkAccessManager>();
    }
    void cleanup()
    {
        m_nam.reset();
        m_server.reset();
        m_clock.reset();
    }

    void resolveTakesTheDraftOffTheList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("approve") << "approve";
        QTest::newRow("cancel") << "cancel";
    }
    void resolveTakesTheDraftOffTheList()
    {
        QFETCH(QString, action);
        const QStringList before = listedDrafts();
        QVERIFY(before.contains(QStringLiteral("dr-7f3a1c")));
        const Answer answer = post(QStringLiteral("resolve"), {{"pid", "dr-7f3a1c"}, {"action", action}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json.value(QLatin1String("ok")), QJsonValue(true));
        QStringList after = before;
        after.removeAll(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(listedDrafts(), after);
        QCOMPARE(decisionLog().value(QLatin1String("handled")).toObject().value(QLatin1String("dr-7f3a1c")).toString(),
                 action);

        // A second decision on the same draft: handled already.
        const Answer again = post(QStringLiteral("resolve"), {{"pid", "dr-7f3a1c"}, {"action", "approve"}});
        QCOMPARE(again.status, 409);
        QCOMPARE(again.reason(), QStringLiteral("already"));
    }

    void resolveRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no pid") << QByteArray(R"({"action":"approve"})") << 400 << "bad";
        QTest::newRow("pid not text") << QByteArray(R"({"pid":7,"action":"approve"})") << 400 << "bad";
        QTest::newRow("odd action") << QByteArray(R"({"pid":"dr-7f3a1c","action":"Approve"})") << 400 << "bad";
        QTest::newRow("not json") << QByteArray("pid=dr-7f3a1c") << 400 << "bad";
        QTest::newRow("never listed") << QByteArray(R"({"pid":"dr-none","action":"cancel"})") << 409 << "already";
    }
    void resolveRefusesWhatItCannotRead()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const QStringList before = listedDrafts();
        const Answer answer = send("POST", QStringLiteral("/api/dash/resolve"), body);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.reason(), reason);
        QCOMPARE(listedDrafts(), before);
    }

    void writesNeedASeat()
    {
        const QByteArray body = R"({"pid":"dr-7f3a1c","action":"approve"})";
        QCOMPARE(send("POST", QStringLiteral("/api/dash/resolve"), body, false).status, 401);
        QVERIFY(listedDrafts().contains(QStringLiteral("dr-7f3a1c")));
        QCOMPARE(send("GET", QStringLiteral("/api/dash/memory-facts"), {}, false).status, 401);
    }

    void cancelReasonIsNoted()
    {
        QCOMPARE(post(QStringLiteral("cancel-reason"), {{"pid", "dr-2b9e44"}, {"reason", "never_this_kind"}}).status,
                 200);
        const QJsonArray reasons = decisionLog().value(QLatin1String("reasons")).toArray();
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons[0].toObject().value(QLatin1String("reason")).toString(), QStringLiteral("never_this_kind"));
        QCOMPARE(post(QStringLiteral("cancel-reason"), {{"pid", "dr-2b9e44"}}).status, 400);
    }

    void memoryFactsRead()
    {
        const Answer answer = send("GET", QStringLiteral("/api/dash/memory-facts"));
        QCOMPARE(answer.status, 200);
        const QJsonObject data = answer.json.value(QLatin1String("data")).toObject();
        QCOMPARE(data.value(QLatin1String("total")).toInt(), 3);
        QCOMPARE(idsOf(data.value(QLatin1String("staged")).toArray()), QStringList{QStringLiteral("ms-01")});
        // Seed dates are served as days, never as placeholders.
        const QString date = data.value(QLatin1String("staged")).toArray()[0].toObject().value(QLatin1String("date")).toString();
        QVERIFY2(!date.contains(QLatin1Char('$')), qPrintable(date));
    }

    void memoryStage_data()
    {
        QTest::addColumn<QString>("decision");
        QTest::addColumn<int>("total");
        QTest::newRow("keep") << "keep" << 4;
        QTest::newRow("reject") << "reject" << 3;
    }
    void memoryStage()
    {
        QFETCH(QString, decision);
        QFETCH(int, total);
        QCOMPARE(post(QStringLiteral("memory-stage"), {{"id", "ms-01"}, {"decision", decision}}).status, 200);
        const QJsonObject data =
            send("GET", QStringLiteral("/api/dash/memory-facts")).json.value(QLatin1String("data")).toObject();
        QVERIFY(data.value(QLatin1String("staged")).toArray().isEmpty());
        QCOMPARE(data.value(QLatin1String("total")).toInt(), total);
        const Answer again = post(QStringLiteral("memory-stage"), {{"id", "ms-01"}, {"decision", decision}});
        QCOMPARE(again.status, 409);
        QCOMPARE(post(QStringLiteral("memory-stage"), {{"id", "ms-01"}, {"decision", "maybe"}}).status, 400);
    }
};

QTEST_GUILESS_MAIN(TestDecisionRoutes)
#include "tst_decisionroutes.moc"
