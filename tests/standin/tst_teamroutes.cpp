// The stand-in's team service as people read it: the shapes and refusals the
// service sends, what a block hides, and one room two people share, each
// from their own seat.
#include "PersonRoutes.h"
#include "StandinHarness.h"
#include "StandinTeam.h"
#include "session/AccountDeletion.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>

class TestTeamRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    WireAnswer asPerson(const QByteArray &method, const QString &path)
    {
        return h->call(method, path, h->state().seededPersonToken());
    }
    // A team call as the seeded person `personId` (Ada when empty), with a JSON body on POST.
    WireAnswer as(const QString &personId, const QByteArray &method, const QString &path,
                  const QJsonObject &body = {})
    {
        const QString token = personId.isEmpty() ? h->state().seededPersonToken()
                                                 : h->state().seededPersonToken(personId);
        return h->call(method, QStringLiteral("/api/team") + path, token,
                       method == "POST" ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray());
    }
    static QJsonObject rowWith(const QJsonArray &rows, const char *key, const QString &value)
    {
        for (const QJsonValue &row : rows) {
            if (row.toObject().value(QLatin1String(key)).toString() == value)
                return row.toObject();
        }
        return {};
    }
    static QString refusal(const WireAnswer &answer)
    {
        return QStringLiteral("%1 %2 %3")
            .arg(answer.status)
            .arg(answer.json.value(QLatin1String("reason")).toString(), answer.json.value(QLatin1String("error")).toString());
    }
    // The chat of the harvest circle by author id: {hidden, text} of each message.
    QList<std::pair<QString, QJsonObject>> chat()
    {
        const WireAnswer answer = asPerson("GET", QStringLiteral("/api/team/groups/g-harvestcirc1/messages?limit=50"));
        QList<std::pair<QString, QJsonObject>> rows;
        for (const QJsonValue &value : answer.json.value(QLatin1String("messages")).toArray()) {
            const QJsonObject message = value.toObject();
            rows.append({message.value("author").toObject().value("personId").toString(), message});
        }
        return rows;
    }

private Q_SLOTS:
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC)); }
    void cleanup() { h.reset(); }

    // A block lasts: every later read marks that person's messages hidden and
    // carries none of their words; an unblock shows them again.
    void blockedPeopleStayHiddenOnEveryRead()
    {
        const QString sam = QStringLiteral("p-000000000002");
        const auto samsMessages = [&] {
            QList<QJsonObject> out;
            for (const auto &[author, message] : chat())
                if (author == sam)
                    out << message;
            return out;
        };
        QVERIFY(!samsMessages().isEmpty());
        for (const QJsonObject &message : samsMessages())
            QVERIFY(!message.value("hidden").toBool());

        QCOMPARE(asPerson("POST", QStringLiteral("/api/team/people/%1/block").arg(sam)).status, 200);
        for (int read = 0; read < 2; ++read) {
            const QList<QJsonObject> hidden = samsMessages();
            QVERIFY(!hidden.isEmpty());
            for (const QJsonObject &message : hidden) {
                QVERIFY(message.value("hidden").toBool());
                QVERIFY(message.value("text").toString().isEmpty());
            }
        }
        // Nobody else's messages are touched.
        for (const auto &[author, message] : chat())
            if (author != sam)
                QVERIFY(!message.value("hidden").toBool());

        QCOMPARE(asPerson("POST", QStringLiteral("/api/team/people/%1/unblock").arg(sam)).status, 200);
        for (const QJsonObject &message : samsMessages()) {
            QVERIFY(!message.value("hidden").toBool());
            QVERIFY(!message.value("text").toString().isEmpty());
        }
    }

    // Every message goes out under the service's own number (1 to 15 digits,
    // no leading zero), on a read and in the answer to a post alike.
    void messagesCarryTheServicesNumbers()
    {
        const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,14}$"));
        QStringList ids;
        for (const QJsonValue &group : as({}, "GET", QStringLiteral("/groups")).json.value("groups").toArray()) {
            const QString path = QStringLiteral("/groups/%1/messages?limit=50").arg(group.toObject().value("id").toString());
            for (const QJsonValue &message : as({}, "GET", path).json.value("messages").toArray())
                ids << message.toObject().value("id").toString();
        }
        const WireAnswer posted = as({}, "POST", QStringLiteral("/groups/g-studiocrew03/messages"),
                                     {{QStringLiteral("text"), QStringLiteral("Shipping Friday.")}});
        QCOMPARE(posted.status, 200);
        const QJsonObject message = posted.json.value("message").toObject();
        ids << message.value("id").toString();
        QVERIFY(ids.size() > 5);
        for (const QString &id : std::as_const(ids))
            QVERIFY2(number.match(id).hasMatch(), qPrintable(id));
        // The number is the one a report and a removal name.
        QCOMPARE(message.value("id").toString(), message.value("cursor").toString());
        QCOMPARE(as({}, "POST", QStringLiteral("/groups/g-studiocrew03/messages/%1/remove").arg(message.value("id").toString())).status,
                 200);
    }

    // A task that is done, or was turned down, has nothing left to finish or
    // turn down: the service says so instead of changing it again.
    void aSettledTaskStaysAsItIs_data()
    {
        QTest::addColumn<QString>("first"); // what settles Ada's own task
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("refused");
        const QString done = QStringLiteral("400 state That task is already done.");
        const QString declined = QStringLiteral("400 state That task was turned down. Hand it to someone first.");
        QTest::newRow("done, then done") << "done" << "done" << done;
        QTest::newRow("done, then declined") << "done" << "decline" << done;
        QTest::newRow("declined, then done") << "decline" << "done" << declined;
        QTest::newRow("declined, then declined") << "decline" << "decline" << declined;
    }
    void aSettledTaskStaysAsItIs()
    {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, refused);
        const QString tasks = QStringLiteral("/groups/g-harvestcirc1/goals/gl-harvest0001/tasks");
        const auto mine = [&] {
            for (const QJsonValue &row : as({}, "GET", tasks).json.value("tasks").toArray()) {
                if (row.toObject().value("mine").toBool())
                    return row.toObject();
            }
            return QJsonObject();
        };
        const QString id = mine().value("id").toString();
        QVERIFY(!id.isEmpty());
        const QJsonObject why{{QStringLiteral("reason"), QStringLiteral("Away that week.")}};
        const QString path = QStringLiteral("/groups/g-harvestcirc1/tasks/%1/").arg(id);
        QCOMPARE(as({}, "POST", path + first, why).status, 200);
        const QJsonObject settled = mine();
        QCOMPARE(refusal(as({}, "POST", path + then, why)), refused);
        QCOMPARE(mine(), settled);
    }

    // An invitation to the address of someone who has an account here seats
    // that person (in any letter case), and a second one is refused.
    void anInvitationSeatsAKnownPerson()
    {
        const QString ben = StandinTeam::benId;
        const QJsonObject invite{{QStringLiteral("name"), QStringLiteral("Ben")},
                                 {QStringLiteral("email"), QStringLiteral("Ben@Vezaru.example")},
                                 {QStringLiteral("role"), QStringLiteral("member")}};
        const WireAnswer invited = as({}, "POST", QStringLiteral("/groups/g-studiocrew03/people"), invite);
        QCOMPARE(invited.status, 200);
        QCOMPARE(invited.json.value("person").toObject().value("id").toString(), ben);
        QCOMPARE(invited.json.value("person").toObject().value("name").toString(), QStringLiteral("Ben Okafor"));

        const QJsonObject studio = rowWith(as(ben, "GET", QStringLiteral("/groups")).json.value("groups").toArray(), "id",
                                           QStringLiteral("g-studiocrew03"));
        QCOMPARE(studio.value("role").toString(), QStringLiteral("member"));
        QCOMPARE(as(ben, "GET", QStringLiteral("/groups/g-studiocrew03")).json.value("me").toObject().value("id").toString(),
                 ben);
        QCOMPARE(refusal(as({}, "POST", QStringLiteral("/groups/g-studiocrew03/people"), invite)),
                 QStringLiteral("400 already-a-member They are already in this group."));
        // Removed, the room is gone from his seat.
        QCOMPARE(as({}, "POST", QStringLiteral("/groups/g-studiocrew03/people/%1/remove").arg(ben)).status, 200);
        QCOMPARE(as(ben, "GET", QStringLiteral("/groups/g-studiocrew03")).status, 404);
    }

    // A person whose account is deleted leaves every group: the others no
    // longer list them.
    void aDeletedPersonLeavesTheirGroups()
    {
        const QString cleo = QStringLiteral("p-cleomarsh001");
        const QString studio = QStringLiteral("/groups/g-studiocrew03");
        QCOMPARE(as({}, "POST", studio + QStringLiteral("/people"),
                    {{QStringLiteral("name"), QStringLiteral("Cleo")},
                     {QStringLiteral("email"), QStringLiteral("cleo@vezaru.example")},
                     {QStringLiteral("role"), QStringLiteral("member")}})
                     .status,
                 200);
        const auto listed = [&] {
            return !rowWith(as({}, "GET", studio).json.value("people").toArray(), "id", cleo).isEmpty();
        };
        QVERIFY(listed());
        QCOMPARE(as(cleo, "POST", QStringLiteral("/account/delete-request")).status, 200);
        const auto code = PersonRoutes::deletionCode(*h->server, cleo);
        QVERIFY(code);
        const WireAnswer deleted = as(cleo, "POST", QStringLiteral("/account/delete"),
                                      {{QStringLiteral("code"), *code},
                                       {QStringLiteral("confirm"), AccountDeletion::confirmWord()}});
        QCOMPARE(deleted.json.value("status").toString(), QStringLiteral("deleted"));
        QVERIFY(!listed());
        QCOMPARE(as({}, "GET", studio).status, 200);
    }

    // Ada and Ben share Saturday Runners: each sees their own role and the
    // other as a member, reads what the other wrote under the writer's name
    // with their own unread count, and sees the tasks each handed the other
    // as theirs or not.
    void twoPeopleShareARoomEachFromTheirSeat()
    {
        const QString ada = StandinTeam::meId;
        const QString ben = StandinTeam::benId;
        const QString group = QStringLiteral("/groups/") + StandinTeam::runnersId;
        const auto listed = [&](const QString &who) {
            return rowWith(as(who, "GET", QStringLiteral("/groups")).json.value("groups").toArray(), "id",
                           StandinTeam::runnersId);
        };
        QCOMPARE(listed({}).value("role").toString(), QStringLiteral("owner"));
        QCOMPARE(listed(ben).value("role").toString(), QStringLiteral("manager"));
        QCOMPARE(listed(ben).value("memberCount").toInt(), 2);

        for (const auto &[who, me, role, other, otherRole] :
             {std::tuple{QString(), ada, QStringLiteral("owner"), ben, QStringLiteral("manager")},
              std::tuple{ben, ben, QStringLiteral("manager"), ada, QStringLiteral("owner")}}) {
            const WireAnswer page = as(who, "GET", group);
            QCOMPARE(page.status, 200);
            QCOMPARE(page.json.value("me").toObject().value("id").toString(), me);
            QCOMPARE(page.json.value("me").toObject().value("role").toString(), role);
            QCOMPARE(rowWith(page.json.value("people").toArray(), "id", other).value("role").toString(), otherRole);
            QCOMPARE(page.json.value("can").toObject().value("changeRoles").toBool(), role == QLatin1String("owner"));
        }
        // Nobody else sees the room.
        QCOMPARE(as(QStringLiteral("p-elibrandt001"), "GET", group).status, 404);

        // What one writes, the other reads under the writer's name; only the reader counts it unread.
        const qint64 adasUnread = listed({}).value("unread").toInteger();
        const qint64 bensUnread = listed(ben).value("unread").toInteger();
        QCOMPARE(as(ben, "POST", group + QStringLiteral("/messages"), {{QStringLiteral("text"), QStringLiteral("Bridge at 8, then.")}})
                     .status,
                 200);
        QCOMPARE(as({}, "POST", group + QStringLiteral("/messages"), {{QStringLiteral("text"), QStringLiteral("See you there.")}})
                     .status,
                 200);
        QCOMPARE(listed({}).value("unread").toInteger(), adasUnread + 1);
        QCOMPARE(listed(ben).value("unread").toInteger(), bensUnread + 1);
        const auto authorOf = [&](const QString &reader, const QString &text) {
            const QJsonArray rows = as(reader, "GET", group + QStringLiteral("/messages?limit=50")).json.value("messages").toArray();
            return rowWith(rows, "text", text).value("author").toObject();
        };
        for (const QString &reader : {QString(), ben}) {
            QCOMPARE(authorOf(reader, QStringLiteral("Bridge at 8, then.")).value("personId").toString(), ben);
            QCOMPARE(authorOf(reader, QStringLiteral("Bridge at 8, then.")).value("name").toString(), QStringLiteral("Ben Okafor"));
            QCOMPARE(authorOf(reader, QStringLiteral("See you there.")).value("personId").toString(), ada);
            QCOMPARE(authorOf(reader, QStringLiteral("See you there.")).value("name").toString(), QStringLiteral("Ada Lovelace"));
        }
        // One's read position is one's own.
        const QString last = as({}, "GET", group + QStringLiteral("/messages?limit=50")).json.value("cursor").toString();
        QCOMPARE(as({}, "POST", group + QStringLiteral("/read"), {{QStringLiteral("cursor"), last}}).status, 200);
        QCOMPARE(listed({}).value("unread").toInteger(), 0);
        QCOMPARE(listed(ben).value("unread").toInteger(), bensUnread + 1);

        // The tasks each handed the other: the assignee's own, nobody else's.
        const QString tasks = group + QStringLiteral("/goals/gl-runners0001/tasks");
        const auto taskFor = [&](const QString &reader, const QString &assignee) {
            for (const QJsonValue &row : as(reader, "GET", tasks).json.value("tasks").toArray()) {
                if (row.toObject().value("assignee").toObject().value("personId").toString() == assignee)
                    return row.toObject();
            }
            return QJsonObject();
        };
        QCOMPARE(taskFor({}, ben).value("by").toString(), ada);
        QCOMPARE(taskFor(ben, ada).value("by").toString(), ben);
        QVERIFY(!taskFor({}, ben).value("mine").toBool());
        QVERIFY(taskFor(ben, ben).value("mine").toBool());
        QVERIFY(taskFor({}, ada).value("mine").toBool());
        QVERIFY(!taskFor(ben, ada).value("mine").toBool());
        // Ben takes his on; Ada sees it taken.
        const QString his = taskFor(ben, ben).value("id").toString();
        QCOMPARE(refusal(as({}, "POST", group + QStringLiteral("/tasks/%1/accept").arg(his))),
                 QStringLiteral("403 forbidden You cannot do that in this group."));
        QCOMPARE(as(ben, "POST", group + QStringLiteral("/tasks/%1/accept").arg(his)).status, 200);
        QCOMPARE(taskFor({}, ben).value("state").toString(), QStringLiteral("accepted"));
    }
};

VEZARU_TEST_MAIN(TestTeamRoutes)
#include "tst_teamroutes.moc"
