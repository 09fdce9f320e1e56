#include "StandinHarness.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
// Keeps the order of the list, and an element without an id adds an empty text instead of being
// skipped, so the number of ids equals the number of elements.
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

    std::unique_ptr<StandinHarness> h;

    QStringList listedDrafts()
    {
        const WireAnswer answer = h->send("GET", QStringLiteral("/api/dash/approvals"));
        return idsOf(answer.json.value(QLatin1String("data")).toObject().value(QLatin1String("items")).toArray());
    }
    QJsonObject decisionLog() { return h->state().payload(QStringLiteral("decision-log")); }

private Q_SLOTS:
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC)); }
    void cleanup() { h.reset(); }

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
        // Makes sure the draft is there to begin with; otherwise its absence later would say
        // nothing.
        QVERIFY(before.contains(QStringLiteral("dr-7f3a1c")));
        const WireAnswer answer = h->post(QStringLiteral("resolve"), {{"pid", "dr-7f3a1c"}, {"action", action}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json.value(QLatin1String("ok")), QJsonValue(true));
        // The expected list is the old one minus this draft, so the comparison also shows that the
        // other drafts kept their place.
        QStringList after = before;
        after.removeAll(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(listedDrafts(), after);
        // The log files each decision under the draft's id, with the action as it was sent.
        QCOMPARE(decisionLog().value(QLatin1String("handled")).toObject().value(QLatin1String("dr-7f3a1c")).toString(),
                 action);

        // A second decision on the same draft: handled already.
        const WireAnswer again = h->post(QStringLiteral("resolve"), {{"pid", "dr-7f3a1c"}, {"action", "approve"}});
        QCOMPARE(again.status, 409);
        QCOMPARE(again.reason(), QStringLiteral("already"));
    }

    // The home stops offering a decided draft: its chief item goes, the counts
    // follow, and the goal it topped moves on to its late release notes.
    void aDecidedDraftLeavesTheHome()
    {
        // Fetches the home anew on each call, so the answers before and after the decision are
        // separate.
        const auto home = [&] { return h->send("GET", QStringLiteral("/api/dash/crew")).data(); };
        // Collects the draft ids from the chief items of kind "approval"; items of other kinds are
        // passed over.
        const auto pids = [](const QJsonObject &crew) {
            QStringList out;
            for (const QJsonValue &item : crew.value("chief").toObject().value("items").toArray())
                if (item.toObject().value("kind").toString() == "approval")
                    out << item.toObject().value("pid").toString();
            return out;
        };
        // Gives an empty object when the launch goal is missing, which then fails the comparisons
        // below instead of passing unseen.
        const auto top = [](const QJsonObject &crew) {
            for (const QJsonValue &goal : crew.value("goals").toArray())
                if (goal.toObject().value("id").toString() == "g-launch")
                    return goal.toObject().value("top").toObject();
            return QJsonObject();
        };
        const QJsonObject before = home();
        QVERIFY(pids(before).contains(QStringLiteral("dr-5c01d8")));
        QCOMPARE(top(before).value("pid").toString(), QStringLiteral("dr-5c01d8"));

        QCOMPARE(h->post(QStringLiteral("resolve"), {{"pid", "dr-5c01d8"}, {"action", "approve"}}).status, 200);
        const QJsonObject after = home();
        const QJsonObject chief = after.value("chief").toObject();
        QVERIFY(!pids(after).contains(QStringLiteral("dr-5c01d8")));
        // The approvals number must agree with the items on the home and with the list from the
        // approvals route. The count below it covers chief items of every kind.
        QCOMPARE(chief.value("approvals").toInt(), pids(after).size());
        QCOMPARE(chief.value("approvals").toInt(), listedDrafts().size());
        QCOMPARE(chief.value("count").toInt(), chief.value("items").toArray().size());
        // Compared as a whole object, so a leftover key such as the old pid would fail the test.
        QCOMPARE(top(after), (QJsonObject{{"kind", "late"}, {"taskId", "t-notes"}}));
    }

    // A body that cannot be read gives 400 with "bad". A well-formed decision on a draft that was
    // never listed gives 409 with "already", just like one that was decided before.
    void resolveRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no pid") << QByteArray(R"({"action":"approve"})") << 400 << "bad";
        QTest::newRow("pid not text") << QByteArray(R"({"pid":7,"action":"approve"})") << 400 << "bad";
        // Actions are matched with their case, so "Approve" is not "approve".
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
        // Uses send() with raw bytes, because post() takes fields and could not carry the row that
        // is not JSON.
        const WireAnswer answer = h->send("POST", QStringLiteral("/api/dash/resolve"), body);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.reason(), reason);
        // Reading the list again shows that a refused request took no draft away.
        QCOMPARE(listedDrafts(), before);
    }

    void writesNeedASeat()
    {
        const QByteArray body = R"({"pid":"dr-7f3a1c","action":"approve"})";
        // The last argument, false, sends the request without the seat. The check after it reads
        // the list with the seat, to show that the refused decision had no effect.
        QCOMPARE(h->send("POST", QStringLiteral("/api/dash/resolve"), body, false).status, 401);
        QVERIFY(listedDrafts().contains(QStringLiteral("dr-7f3a1c")));
        // Reading needs the seat as well, not just writing.
        QCOMPARE(h->send("GET", QStringLiteral("/api/dash/memory-facts"), {}, false).status, 401);
    }

    void cancelReasonIsNoted()
    {
        // A reason is accepted for a draft that this test has not cancelled first.
        QCOMPARE(h->post(QStringLiteral("cancel-reason"), {{"pid", "dr-2b9e44"}, {"reason", "never_this_kind"}}).status,
                 200);
        const QJsonArray reasons = decisionLog().value(QLatin1String("reasons")).toArray();
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons[0].toObject().value(QLatin1String("reason")).toString(), QStringLiteral("never_this_kind"));
        // Without the reason field the same request is refused.
        QCOMPARE(h->post(QStringLiteral("cancel-reason"), {{"pid", "dr-2b9e44"}}).status, 400);
    }

    void memoryFactsRead()
    {
        const WireAnswer answer = h->send("GET", QStringLiteral("/api/dash/memory-facts"));
        QCOMPARE(answer.status, 200);
        const QJsonObject data = answer.json.value(QLatin1String("data")).toObject();
        // The total leaves out the staged fact: keeping "ms-01" in the test below raises it from 3
        // to 4.
        QCOMPARE(data.value(QLatin1String("total")).toInt(), 3);
        QCOMPARE(idsOf(data.value(QLatin1String("staged")).toArray()), QStringList{QStringLiteral("ms-01")});
        // Seed dates are served as days, never as placeholders.
        const QString date
            = data.value(QLatin1String("staged")).toArray()[0].toObject().value(QLatin1String("date")).toString();
        QVERIFY2(!date.contains(QLatin1Char('$')), qPrintable(date));
    }

    // Keeping the staged fact adds it to the total, 3 + 1 = 4, while rejecting it leaves the total
    // at 3.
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
        QCOMPARE(h->post(QStringLiteral("memory-stage"), {{"id", "ms-01"}, {"decision", decision}}).status, 200);
        const QJsonObject data
            = h->send("GET", QStringLiteral("/api/dash/memory-facts")).json.value(QLatin1String("data")).toObject();
        // The fact leaves the staged list whichever way it was decided.
        QVERIFY(data.value(QLatin1String("staged")).toArray().isEmpty());
        QCOMPARE(data.value(QLatin1String("total")).toInt(), total);
        // Repeating even the same decision is a conflict, because the fact is no longer staged.
        const WireAnswer again = h->post(QStringLiteral("memory-stage"), {{"id", "ms-01"}, {"decision", decision}});
        QCOMPARE(again.status, 409);
        // "ms-01" is already decided here, yet the answer is 400 and not 409, so the decision word
        // is checked before the state of the fact.
        QCOMPARE(h->post(QStringLiteral("memory-stage"), {{"id", "ms-01"}, {"decision", "maybe"}}).status, 400);
    }
};

VEZARU_TEST_MAIN(TestDecisionRoutes)
#include "tst_decisionroutes.moc"
