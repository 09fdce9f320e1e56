#include "StandinHarness.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kEmail = QStringLiteral("ada@vezaru.example");
const QString kPassword = QStringLiteral("correct horse");
// The same zone the harness is built with, so expected local dates are worked out as the server
// should see them.
const QTimeZone kLondon("Europe/London");

// A missing or non-text value turns into an empty string and so into an invalid QDateTime, not an
// error. Callers that need a real instant check isValid().
QDateTime instant(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// Meant for membership checks: duplicates collapse into one entry, and an element without the key
// adds an empty string.
QSet<QString> idsOf(const QJsonArray &list, const QString &key = QStringLiteral("id"))
{
    QSet<QString> ids;
    for (const QJsonValue &element : list)
        ids.insert(element.toObject().value(key).toString());
    return ids;
}

} // namespace

class TestStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    QString seatToken() const { return h->state().seededSeatToken(); }

    // Without a tag the If-None-Match header is left out altogether, not sent empty, so the read
    // is unconditional.
    WireAnswer get(const QString &path, const QString &token, const QByteArray &ifNoneMatch = {})
    {
        if (ifNoneMatch.isEmpty())
            return h->call("GET", path, token);
        return h->call("GET", path, token, {}, {{"If-None-Match", ifNoneMatch}});
    }
    // Sends no token, since signing in is how a caller gets one.
    WireAnswer login(const QJsonObject &body)
    {
        return h->call("POST", QStringLiteral("/auth/login"), {}, QJsonDocument(body).toJson());
    }
    static QJsonObject loginBody(const QString &email, const QString &password)
    {
        return {{QStringLiteral("email"), email},
                {QStringLiteral("password"), password},
                {QStringLiteral("device"),
                 QJsonObject{{QStringLiteral("name"), QStringLiteral("Test Mac")},
                             {QStringLiteral("platform"), QStringLiteral("macos")}}}};
    }

    // Rows shared by two tests: a path and a key that its "data" object must contain. whoami is
    // not among them because its answer has no "data"; the conditional-read test, which needs just
    // the path, adds it.
    static void addDashPaths()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("approvals") << "/api/dash/approvals"
                                   << "items";
        QTest::newRow("goals") << "/api/dash/goals"
                               << "goals";
        QTest::newRow("events") << "/api/dash/events"
                                << "events";
        QTest::newRow("thread") << "/api/dash/thread"
                                << "items";
        QTest::newRow("goal-thread") << "/api/dash/goal-thread?goal=g-launch"
                                     << "items";
        QTest::newRow("devices") << "/api/dash/devices"
                                 << "devices";
        QTest::newRow("role") << "/api/dash/role"
                              << "job";
        QTest::newRow("crew") << "/api/dash/crew"
                              << "chief";
    }

private Q_SLOTS:
    // A new harness for each test keeps edited payloads, added devices, queued replies and clock
    // moves from reaching the next one.
    void init()
    {
        // A summer morning: London is an hour ahead of UTC.
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC), kLondon);
    }
    void cleanup() { h.reset(); }

    void listensOnLoopback()
    {
        QCOMPARE(h->baseUrl().host(), QStringLiteral("127.0.0.1"));
        // QUrl::port() gives -1 when the address names no port, so this also proves that the base
        // address carries one.
        QVERIFY(h->baseUrl().port() > 0);
    }

    void dashReadWithoutValidTokenIsRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("approvals, none") << "/api/dash/approvals" << QByteArray();
        QTest::newRow("crew, none") << "/api/dash/crew" << QByteArray();
        QTest::newRow("whoami, none") << "/api/dash/whoami" << QByteArray();
        QTest::newRow("goal-thread, none") << "/api/dash/goal-thread?goal=g-launch" << QByteArray();
        // Has the shape of a seat token for a seeded device but the wrong last part, so matching
        // client and device alone must not be enough.
        QTest::newRow("unknown token") << "/api/dash/approvals" << QByteArray("Bearer d1.c-ada.dev-mac1.guess");
        // A person token belongs to the sign-in side and must not open the dash.
        QTest::newRow("person token") << "/api/dash/goals" << QByteArray("Bearer p1.standin-person-ada-0001");
        // The token itself is a valid seat token; the scheme in front of it is what gets the
        // request refused.
        QTest::newRow("other scheme") << "/api/dash/events"
                                      << QByteArray("Basic d1.c-ada.dev-mac1.standin-seat-secret-0001");
        QTest::newRow("empty bearer") << "/api/dash/events" << QByteArray("Bearer ");
    }
    void dashReadWithoutValidTokenIsRefused()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, authorization);
        // The header goes in through the extra headers with the token left empty, so odd values
        // such as another scheme or an empty bearer reach the server exactly as written in the
        // row.
        const WireAnswer answer = authorization.isEmpty()
            ? h->call("GET", path)
            : h->call("GET", path, {}, {}, {{"Authorization", authorization}});
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.json.value(QLatin1String("reason")).toString(), QStringLiteral("unauthorized"));
        QVERIFY(!answer.json.value(QLatin1String("error")).toString().isEmpty());
        // A refusal must carry no tag, or a client could store it and later have it confirmed with
        // a 304.
        QVERIFY(answer.etag().isEmpty());
    }

    void dashReadAnswersEnvelopeWithEntityTag_data() { addDashPaths(); }
    void dashReadAnswersEnvelopeWithEntityTag()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        const WireAnswer answer = get(path, seatToken());
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.headers.value("content-type").startsWith("application/json"));
        QCOMPARE(answer.json.value(QLatin1String("ok")), QJsonValue(true));
        // Looks for the key's presence alone, so an empty list still passes; the raw body is
        // printed on failure.
        QVERIFY2(answer.data().contains(key), answer.body.constData());
        // Strong tag: quoted, no weak prefix.
        static const QRegularExpression strong(QRegularExpression::anchoredPattern(QStringLiteral("\"[!#-~]+\"")));
        // The character class takes printable ASCII except the space and the quote. Because the
        // pattern is anchored at both ends, a tag starting with W/ or holding an inner quote
        // fails.
        QVERIFY2(strong.match(QString::fromLatin1(answer.etag())).hasMatch(), answer.etag().constData());
    }

    void conditionalReadAnswers304WhenTagMatches_data()
    {
        addDashPaths();
        // The key fills the second column, which each row must have; this test never fetches it.
        QTest::newRow("whoami") << "/api/dash/whoami"
                                << "client";
    }
    void conditionalReadAnswers304WhenTagMatches()
    {
        QFETCH(QString, path);
        // The first read is unconditional and supplies the tag that the later requests send back.
        const QByteArray tag = get(path, seatToken()).etag();
        QVERIFY(!tag.isEmpty());

        const WireAnswer same = get(path, seatToken(), tag);
        QCOMPARE(same.status, 304);
        // A 304 has no body but repeats the tag, so the client can go on using the copy it holds.
        QVERIFY(same.body.isEmpty());
        QCOMPARE(same.etag(), tag);

        // If-None-Match uses weak comparison, so the W/ prefix must not prevent a match. The next
        // line sends a list, where one matching entry is enough.
        QCOMPARE(get(path, seatToken(), "W/" + tag).status, 304);
        QCOMPARE(get(path, seatToken(), "\"old\", " + tag).status, 304);

        // A tag that does not match gets the full answer along with the current tag, ready for the
        // next conditional read.
        const WireAnswer other = get(path, seatToken(), "\"old\"");
        QCOMPARE(other.status, 200);
        QCOMPARE(other.etag(), tag);
        QVERIFY(!other.body.isEmpty());
    }

    void entityTagFollowsChanges()
    {
        const WireAnswer before = get(QStringLiteral("/api/dash/approvals"), seatToken());
        // payload() hands out a reference into the server's state, so the edit below shows in the
        // next read. The array taken from it is a copy and has to be inserted again, or the
        // removal would be lost.
        QJsonObject &approvals = h->state().payload(QStringLiteral("approvals"));
        QJsonArray items = approvals.value(QLatin1String("items")).toArray();
        items.removeFirst();
        approvals.insert(QStringLiteral("items"), items);

        // Sends the old tag: a tag that failed to follow the content would bring a 304 here and
        // leave the client with the removed item.
        const WireAnswer after = get(QStringLiteral("/api/dash/approvals"), seatToken(), before.etag());
        QCOMPARE(after.status, 200);
        QVERIFY(after.etag() != before.etag());
        QCOMPARE(after.data().value(QLatin1String("items")).toArray().size(), items.size());

        // A new day moves the relative dates, so the events change with it.
        const WireAnswer events = get(QStringLiteral("/api/dash/events"), seatToken());
        // A full day, so the local date is sure to change; the same events then get new dates and
        // a new tag.
        h->clock->advance(24 * 3600);
        const WireAnswer nextDay = get(QStringLiteral("/api/dash/events"), seatToken(), events.etag());
        QCOMPARE(nextDay.status, 200);
        QVERIFY(nextDay.etag() != events.etag());
    }

    // The counterpart to the test above: time passing within one day must not change these
    // payloads. A timestamp worked out from the current minute would alter the tag on each read
    // and make conditional reads useless.
    void tagsStayPutWithinTheDay()
    {
        const QStringList paths{QStringLiteral("/api/dash/approvals"), QStringLiteral("/api/dash/crew"),
                                QStringLiteral("/api/dash/goals"), QStringLiteral("/api/dash/thread")};
        QHash<QString, QByteArray> tags;
        for (const QString &path : paths)
            tags.insert(path, get(path, seatToken()).etag());
        // The clock goes from 9:00 to 9:40 in London, well inside the same day.
        h->clock->advance(40 * 60);
        for (const QString &path : paths)
            QCOMPARE(get(path, seatToken(), tags.value(path)).status, 304);
    }

    void seedDatesFollowToday_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("today");
        QTest::newRow("summer morning") << QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC) << QDate(2025, 7, 15);
        // 23:30 UTC in July is 00:30 the next day in London, so "today" is one day ahead of the
        // UTC date. Code that took the date from UTC would fail on this row.
        QTest::newRow("after midnight in London only")
            << QDateTime(QDate(2025, 7, 15), QTime(23, 30), Qt::UTC) << QDate(2025, 7, 16);
        // In winter London time equals UTC, so both give the same date even late in the evening.
        QTest::newRow("winter evening") << QDateTime(QDate(2026, 1, 20), QTime(21, 0), Qt::UTC) << QDate(2026, 1, 20);
        // Only seven minutes into the day: a draft dated ten minutes back would already fall on
        // yesterday.
        QTest::newRow("just after midnight") << QDateTime(QDate(2026, 1, 21), QTime(0, 7), Qt::UTC)
                                             << QDate(2026, 1, 21);
    }
    void seedDatesFollowToday()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, today);
        // The harness was built for the summer morning, so the dates served must follow the clock
        // as it stands now, not as it stood when the server started.
        h->clock->setNow(now);
        const QString token = seatToken();

        QCOMPARE(get(QStringLiteral("/api/dash/crew"), token).data().value(QLatin1String("today")).toString(),
                 today.toString(Qt::ISODate));

        // The zone is checked first because the timed events below are judged by their date in
        // London.
        const QJsonObject events = get(QStringLiteral("/api/dash/events"), token).data();
        QCOMPARE(events.value(QLatin1String("timezone")).toString(), QStringLiteral("Europe/London"));
        for (const QJsonValue &value : events.value(QLatin1String("events")).toArray()) {
            const QJsonObject event = value.toObject();
            const QString start = event.value(QLatin1String("start")).toString();
            // An all-day event gives a bare local date, which is compared as text. Converting it
            // as an instant could shift it to another day.
            if (event.value(QLatin1String("allDay")).toBool()) {
                QCOMPARE(start, today.toString(Qt::ISODate));
                continue;
            }
            const QDateTime at = instant(start);
            QVERIFY2(at.isValid(), qPrintable(start));
            // Compared by local date: an event at 00:30 London summer time carries the previous
            // day's date in UTC and still counts as today.
            QCOMPARE(at.toTimeZone(kLondon).date(), today);
            QVERIFY(instant(event.value(QLatin1String("end"))) > at);
        }

        for (const QJsonValue &value :
             get(QStringLiteral("/api/dash/approvals"), token).data().value(QLatin1String("items")).toArray()) {
            const QDateTime created = instant(value.toObject().value(QLatin1String("created")));
            QVERIFY(created.isValid());
            // No draft may come from the future, and each must be less than three days old at
            // every hour tried.
            QVERIFY(created <= now);
            QVERIFY(created > now.addDays(-3));
            // Drafted a moment ago and saying "today": written today, at any hour.
            if (value.toObject().value(QLatin1String("id")).toString() == u"dr-5c01d8")
                QCOMPARE(created.toTimeZone(kLondon).date(), today);
        }
        for (const QJsonValue &value :
             get(QStringLiteral("/api/dash/devices"), token).data().value(QLatin1String("devices")).toArray()) {
            const double lastSeen = value.toObject().value(QLatin1String("lastSeen")).toDouble();
            // Unlike the other times, lastSeen is a number of milliseconds since the epoch.
            // Present-day values are near 1.7e12, far below 2^53, so a double holds them exactly.
            QVERIFY(lastSeen > 0 && lastSeen <= double(now.toMSecsSinceEpoch()));
        }
    }

    void everyPlaceholderIsFilled()
    {
        const QStringList names{QStringLiteral("approvals"),   QStringLiteral("goals"), QStringLiteral("events"),
                                QStringLiteral("thread"),      QStringLiteral("role"),  QStringLiteral("crew"),
                                QStringLiteral("goal-threads")};
        for (const QString &name : names) {
            // Checked first so that a missing payload fails under its own name instead of passing
            // because it has no strings to look at.
            QVERIFY2(h->state().hasPayload(name), qPrintable(name));
            QStringList strings;
            // Reads the payload as it is served, after the placeholders should have been replaced,
            // and without HTTP, so "goal-threads" can be checked whole. A "${" left in a string
            // means one was not filled.
            collectStrings(h->state().servedPayload(name), &strings);
            for (const QString &text : strings)
                QVERIFY2(!text.contains(QLatin1String("${")), qPrintable(name + QLatin1String(": ") + text));
        }
    }

    // Cross-checks the payloads against each other, as a client that follows ids from one screen
    // to the next depends on them. Approvals supply the draft ids and goals supply the plans,
    // steps and states; crew, thread and whoami are then held against those. When seed data gains
    // or loses an item, its counts and references have to change with it.
    void seedHangsTogether()
    {
        const QString token = seatToken();
        const QJsonObject approvals = get(QStringLiteral("/api/dash/approvals"), token).data();
        const QJsonObject goals = get(QStringLiteral("/api/dash/goals"), token).data();
        const QJsonObject crew = get(QStringLiteral("/api/dash/crew"), token).data();
        const QJsonObject thread = get(QStringLiteral("/api/dash/thread"), token).data();

        const QJsonArray drafts = approvals.value(QLatin1String("items")).toArray();
        // Keyed by type, so a later draft of the same type replaces an earlier one. That is enough
        // here, where one example of each type is looked at.
        QHash<QString, QJsonObject> draftByType;
        for (const QJsonValue &value : drafts)
            draftByType.insert(value.toObject().value(QLatin1String("type")).toString(), value.toObject());
        for (const char *type : {"gmail_send", "calendar_create", "slack_send_message", "qb_send_invoice"}) {
            const QJsonObject draft = draftByType.value(QLatin1String(type));
            // A type missing from the seed yields an empty object, whose "display" is no object,
            // so this fails with the type's name.
            QVERIFY2(draft.value(QLatin1String("display")).isObject(), type);
        }
        const QJsonObject invoice
            = draftByType.value(QStringLiteral("qb_send_invoice")).value(QLatin1String("display")).toObject();
        QCOMPARE(invoice.value(QLatin1String("lines")).toArray().size(), 2);
        QVERIFY(!invoice.value(QLatin1String("total")).toString().isEmpty());
        // The count is stored separately from the list, so the two can drift apart when a draft is
        // added or removed.
        QCOMPARE(approvals.value(QLatin1String("count")).toInt(), drafts.size());

        // Plans by id, with their step ids.
        QHash<QString, QSet<QString>> steps;
        // Goal id to state, filled from the goals payload and used below to tell active goals from
        // archived ones.
        QHash<QString, QString> state;
        for (const QJsonValue &value : goals.value(QLatin1String("goals")).toArray()) {
            const QJsonObject plan = value.toObject();
            const QString id = plan.value(QLatin1String("id")).toString();
            steps.insert(id, idsOf(plan.value(QLatin1String("tasks")).toArray()));
            state.insert(id, plan.value(QLatin1String("goal")).toObject().value(QLatin1String("state")).toString());
        }

        const QSet<QString> draftIds = idsOf(drafts);
        const QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
        const QJsonArray items = chief.value(QLatin1String("items")).toArray();
        QCOMPARE(chief.value(QLatin1String("count")).toInt(), items.size());
        // Approval items are counted on their own because the chief's list mixes them with items
        // that point at plan steps.
        int approvalItems = 0;
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            const QString kind = item.value(QLatin1String("kind")).toString();
            const QString goal = item.value(QLatin1String("goalId")).toString();
            if (kind == QLatin1String("approval")) {
                ++approvalItems;
                // "pid" refers to a draft by its id in the approvals payload.
                QVERIFY(draftIds.contains(item.value(QLatin1String("pid")).toString()));
            } else {
                // An unknown goal id gives an empty set of steps, so a wrong goal fails here just
                // as a wrong step does.
                QVERIFY2(steps.value(goal).contains(item.value(QLatin1String("taskId")).toString()), qPrintable(goal));
            }
            // An approval may stand alone without a goal, but an item that names one must name a
            // goal still active.
            if (!goal.isEmpty())
                QCOMPARE(state.value(goal), QStringLiteral("active"));
        }
        // Since each approval item already named a known draft, a lower number here means that a
        // draft is absent from the chief's list.
        QCOMPARE(approvalItems, drafts.size());
        QCOMPARE(chief.value(QLatin1String("approvals")).toInt(), drafts.size());

        const QJsonArray liveGoals = crew.value(QLatin1String("goals")).toArray();
        for (const QJsonValue &value : liveGoals) {
            const QJsonObject goal = value.toObject();
            const QString id = goal.value(QLatin1String("id")).toString();
            QCOMPARE(state.value(id), QStringLiteral("active"));
            // A missing helper reads as an empty object and then an empty name, so this catches
            // both a goal without a helper and a helper without a name.
            QVERIFY(!goal.value(QLatin1String("helper")).toObject().value(QLatin1String("name")).toString().isEmpty());
            // The top entry may point at a step, at a draft, at both or at neither; each reference
            // is checked only when present.
            const QJsonObject top = goal.value(QLatin1String("top")).toObject();
            if (top.contains(QLatin1String("taskId")))
                QVERIFY(steps.value(id).contains(top.value(QLatin1String("taskId")).toString()));
            if (top.contains(QLatin1String("pid")))
                QVERIFY(draftIds.contains(top.value(QLatin1String("pid")).toString()));
            // Opening a live goal leads to its thread, so each one listed needs a thread of its
            // own; an unknown goal would answer 404.
            QCOMPARE(get(QStringLiteral("/api/dash/goal-thread?goal=") + id, token).status, 200);
        }
        const QJsonObject counts = crew.value(QLatin1String("counts")).toObject();
        // The active count has to equal the number of goals listed, closed ones not included.
        QCOMPARE(counts.value(QLatin1String("active")).toInt(), liveGoals.size());
        // Closed goals still have to exist in the goals payload: an id unknown there gives an
        // empty state, which is not "archived".
        for (const QJsonValue &value : crew.value(QLatin1String("closed")).toArray())
            QCOMPARE(state.value(value.toObject().value(QLatin1String("id")).toString()), QStringLiteral("archived"));

        for (const QJsonValue &value : thread.value(QLatin1String("items")).toArray()) {
            const QString pid = value.toObject().value(QLatin1String("pid")).toString();
            // Ordinary messages carry no pid; one that does must lead to a draft that exists.
            QVERIFY(pid.isEmpty() || draftIds.contains(pid));
        }
        QCOMPARE(thread.value(QLatin1String("total")).toInt(), thread.value(QLatin1String("items")).toArray().size());

        // whoami has its fields at the top level, so this takes the whole JSON, not data() as the
        // reads above do.
        const QJsonObject who = get(QStringLiteral("/api/dash/whoami"), token).json;
        QCOMPARE(who.value(QLatin1String("cosName")).toString(),
                 crew.value(QLatin1String("owner")).toObject().value(QLatin1String("cos")).toString());
        QCOMPARE(who.value(QLatin1String("tz")).toString(), crew.value(QLatin1String("tz")).toString());
    }

    void whoamiNamesTheSeat()
    {
        const QJsonObject who = get(QStringLiteral("/api/dash/whoami"), seatToken()).json;
        QCOMPARE(who.value(QLatin1String("ok")), QJsonValue(true));
        QCOMPARE(who.value(QLatin1String("client")).toString(), QStringLiteral("c-ada"));
        QCOMPARE(who.value(QLatin1String("name")).toString(), QStringLiteral("Ada Lovelace"));
        // Its one shape: the names at the top, no "data" copy a wrong reader could lean on.
        QVERIFY(!who.contains(QLatin1String("data")));
        // The seat token carries the same client.
        QCOMPARE(seatToken().split(QLatin1Char('.')).value(1), QStringLiteral("c-ada"));
    }

    // Both tokens belong to the same client but to different devices, so the "current" mark must
    // come from the token used and cannot be fixed in the seed.
    void devicesMarkTheCaller_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("current");
        QTest::newRow("mac") << "d1.c-ada.dev-mac1.standin-seat-secret-0001"
                             << "dev-mac1";
        QTest::newRow("iphone") << "d1.c-ada.dev-iph1.standin-seat-secret-0002"
                                << "dev-iph1";
    }
    void devicesMarkTheCaller()
    {
        QFETCH(QString, token);
        QFETCH(QString, current);
        const QJsonArray devices
            = get(QStringLiteral("/api/dash/devices"), token).data().value(QLatin1String("devices")).toArray();
        QCOMPARE(devices.size(), 2);
        for (const QJsonValue &value : devices) {
            const QJsonObject device = value.toObject();
            // Comparing the two booleans checks both sides at once: the caller's device is marked
            // and the other one is not.
            QCOMPARE(device.value(QLatin1String("current")).toBool(),
                     device.value(QLatin1String("id")).toString() == current);
            QVERIFY(device.value(QLatin1String("lastSeen")).isDouble());
        }
    }

    void loginWithRightPassword_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("as stored") << kEmail;
        // The address is matched without regard to case or surrounding spaces.
        QTest::newRow("other case, spaces") << "  Ada@Vezaru.Example ";
    }
    void loginWithRightPassword()
    {
        QFETCH(QString, email);
        const WireAnswer answer = login(loginBody(email, kPassword));
        QCOMPARE(answer.status, 200);
        const QJsonObject reply = answer.json;
        // Sign-in returns two tokens: this one for the person, and one for the seat, further down,
        // which opens the dash.
        QVERIFY(reply.value(QLatin1String("token")).toString().startsWith(QLatin1String("p1.")));
        const QJsonObject person = reply.value(QLatin1String("person")).toObject();
        QCOMPARE(person.value(QLatin1String("id")).toString(), QStringLiteral("p-adalovelace1"));
        QCOMPARE(person.value(QLatin1String("seat")).toString(), QStringLiteral("c-ada"));

        const QJsonObject seat = reply.value(QLatin1String("seat")).toObject();
        const QString token = seat.value(QLatin1String("token")).toString();
        static const QRegularExpression form(QRegularExpression::anchoredPattern(
            QStringLiteral("d1\\.([A-Za-z0-9_-]+)\\.([A-Za-z0-9_-]+)\\.[A-Za-z0-9_-]+")));
        // A seat token has four parts separated by dots: d1, client, device and a last part. The
        // character classes leave out the dot, so no part can run into the next, and captures 1
        // and 2 must equal the client and device that the reply names.
        const QRegularExpressionMatch parts = form.match(token);
        QVERIFY2(parts.hasMatch(), qPrintable(token));
        QCOMPARE(parts.captured(1), seat.value(QLatin1String("client")).toString());
        const QJsonObject device = seat.value(QLatin1String("device")).toObject();
        QCOMPARE(parts.captured(2), device.value(QLatin1String("id")).toString());
        QCOMPARE(seat.value(QLatin1String("tz")).toString(), QStringLiteral("Europe/London"));

        // The new seat reads the dash and sees itself among the devices.
        const QJsonArray devices
            = get(QStringLiteral("/api/dash/devices"), token).data().value(QLatin1String("devices")).toArray();
        // Two seeded devices plus the one this sign-in added.
        QCOMPARE(devices.size(), 3);
        bool found = false;
        for (const QJsonValue &value : devices) {
            const QJsonObject d = value.toObject();
            // The new device is found by id, not by position, so the order of the list does not
            // matter.
            if (d.value(QLatin1String("id")) == device.value(QLatin1String("id"))) {
                found = true;
                QVERIFY(d.value(QLatin1String("current")).toBool());
                QCOMPARE(d.value(QLatin1String("name")).toString(), QStringLiteral("Test Mac"));
                QCOMPARE(d.value(QLatin1String("platform")).toString(), QStringLiteral("macos"));
            }
        }
        // Without the flag, a list lacking the new device would pass, since the checks in the loop
        // would not run.
        QVERIFY(found);
        // The person token is no seat token.
        QCOMPARE(get(QStringLiteral("/api/dash/approvals"), reply.value(QLatin1String("token")).toString()).status,
                 401);
    }

    void loginRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(); };
        // The trailing space makes it a different password: unlike the email, the password is not
        // trimmed.
        QTest::newRow("wrong password") << json(loginBody(kEmail, QStringLiteral("correct horse "))) << 401
                                        << "bad-credentials";
        // Gives the same status and reason as a wrong password, so the answer does not reveal
        // whether the address has an account.
        QTest::newRow("unknown email") << json(loginBody(QStringLiteral("eve@vezaru.example"), kPassword)) << 401
                                       << "bad-credentials";
        // An empty password counts as a malformed request (400), not as a wrong guess (401). The
        // two rows that follow are malformed as well: a number in place of the email, and a body
        // that is not JSON.
        QTest::newRow("empty password") << json(loginBody(kEmail, QString())) << 400 << "bad-request";
        QTest::newRow("email not text") << json(
            QJsonObject{{QStringLiteral("email"), 5}, {QStringLiteral("password"), kPassword}})
                                        << 400 << "bad-request";
        QTest::newRow("not json") << QByteArray("email=ada") << 400 << "bad-request";
    }
    void loginRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, reason);
        // Posts the raw bytes without the login() helper, which could send nothing but valid JSON.
        const WireAnswer answer = h->call("POST", QStringLiteral("/auth/login"), {}, body);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.json.value(QLatin1String("reason")).toString(), reason);
        QVERIFY(!answer.json.value(QLatin1String("error")).toString().isEmpty());
        QVERIFY(!answer.json.contains(QLatin1String("token")));
        // Still just the two seeded devices: a refused sign-in must not leave a seat behind.
        QCOMPARE(h->state().devices().size(), 2);
    }

    void repeatedWrongPasswordsSlowSignInDown()
    {
        // Five wrong attempts are each answered as such; the hold starts with the sixth.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(login(loginBody(kEmail, QStringLiteral("nope"))).status, 401);
        // The right password is refused too, so the hold applies before the password can decide.
        // Otherwise someone guessing would still learn of a hit during the hold.
        const WireAnswer held = login(loginBody(kEmail, kPassword));
        QCOMPARE(held.status, 429);
        QCOMPARE(held.json.value(QLatin1String("reason")).toString(), QStringLiteral("rate"));
        // Just over a minute on the manual clock ends the hold, with no real waiting.
        h->clock->advance(61);
        QCOMPARE(login(loginBody(kEmail, kPassword)).status, 200);
    }

    // An account without a home payload: the home read answers 404 without
    // a reason (the app reads it as "http404" and shows its tab layout); the
    // other reads go on as before.
    void withoutAHomeTheHomeReadIsNotFound()
    {
        // The switch works on a running server from the next read on. Turning it back below brings
        // the same route back without a restart.
        h->state().setServesHome(false);
        const WireAnswer home = get(QStringLiteral("/api/dash/crew"), seatToken());
        QCOMPARE(home.status, 404);
        QVERIFY(!home.json.contains(QLatin1String("reason")));
        QCOMPARE(get(QStringLiteral("/api/dash/approvals"), seatToken()).status, 200);
        QCOMPARE(get(QStringLiteral("/api/dash/goals"), seatToken()).status, 200);
        h->state().setServesHome(true);
        QCOMPARE(get(QStringLiteral("/api/dash/crew"), seatToken()).status, 200);
    }

    void scriptedRepliesComeFirst()
    {
        const QByteArray failure = R"({"reason":"busy","error":"Try again soon."})";
        // The last argument is how many times the reply is given: two reads get the 503, and the
        // third reaches the real route again.
        h->server->scriptReply(QStringLiteral("/api/dash/approvals"), 503, failure, 2);
        for (int i = 0; i < 2; ++i) {
            const WireAnswer answer = get(QStringLiteral("/api/dash/approvals"), seatToken());
            QCOMPARE(answer.status, 503);
            // The scripted body goes out byte for byte, with no envelope added.
            QCOMPARE(answer.body, failure);
        }
        QCOMPARE(get(QStringLiteral("/api/dash/approvals"), seatToken()).status, 200);

        // Before the sign-in check, and for paths no route serves.
        h->server->scriptReply(QStringLiteral("/api/dash/crew"), 429, "{}");
        // Sent without a token: a 429 instead of a 401 shows that the script was used before the
        // sign-in check.
        QCOMPARE(get(QStringLiteral("/api/dash/crew"), QString()).status, 429);
        h->server->scriptReply(QStringLiteral("/api/dash/brief"), 200, R"({"ok":true,"data":{}})");
        QCOMPARE(get(QStringLiteral("/api/dash/brief"), seatToken()).status, 200);

        // A path with a query matches only that query.
        h->server->scriptReply(QStringLiteral("/api/dash/goal-thread?goal=g-10k"), 500, "{}");
        // A different goal passes by and leaves the scripted reply waiting. The next read for the
        // scripted goal uses it up, as a reply is given once when no count is passed, and the read
        // after that gets the real thread.
        QCOMPARE(get(QStringLiteral("/api/dash/goal-thread?goal=g-launch"), seatToken()).status, 200);
        QCOMPARE(get(QStringLiteral("/api/dash/goal-thread?goal=g-10k"), seatToken()).status, 500);
        QCOMPARE(get(QStringLiteral("/api/dash/goal-thread?goal=g-10k"), seatToken()).status, 200);
    }

    void requestLogKeepsNoSecrets()
    {
        h->server->clearRequestLog();
        // Attached before the requests so that it sees each one; the signal must come as often as
        // the log gains an entry.
        QSignalSpy served(h->server.get(), &StandinServer::requestServed);
        get(QStringLiteral("/api/dash/goal-thread?goal=g-lisbon"), seatToken());
        get(QStringLiteral("/api/dash/role"), QString());
        login(loginBody(kEmail, kPassword));

        const QList<StandinServer::LogEntry> log = h->server->requestLog();
        QCOMPARE(log.size(), 3);
        QCOMPARE(served.size(), 3);
        QCOMPARE(log[0].method, QByteArray("GET"));
        // Path and query are logged apart, so entries can be compared by path whatever the query
        // holds.
        QCOMPARE(log[0].path, QStringLiteral("/api/dash/goal-thread"));
        QCOMPARE(log[0].query, QStringLiteral("goal=g-lisbon"));
        // The log notes that a bearer token was sent, as a flag, and not the token itself. The
        // second request has none and is logged all the same, with its 401.
        QVERIFY(log[0].bearer);
        QCOMPARE(log[0].status, 200);
        QVERIFY(!log[1].bearer);
        QCOMPARE(log[1].status, 401);
        QCOMPARE(log[2].method, QByteArray("POST"));
        QCOMPARE(log[2].path, QStringLiteral("/auth/login"));
        QCOMPARE(log[2].status, 200);
        for (const StandinServer::LogEntry &entry : log) {
            // The two words come from the seeded seat tokens and from the password just used, so
            // finding either would mean that a credential had reached the logged query.
            QVERIFY(!entry.query.contains(QLatin1String("secret")));
            QVERIFY(!entry.query.contains(QLatin1String("horse")));
        }
    }

    void unknownPathsAndMethods_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown dash read") << QByteArray("GET") << "/api/dash/nothing" << 404 << "";
        // Paths must match exactly; a trailing slash makes an unknown one.
        QTest::newRow("trailing slash") << QByteArray("GET") << "/api/dash/approvals/" << 404 << "";
        // A known path with the wrong method is told apart from an unknown path: 405 with a reason
        // instead of 404 without one.
        QTest::newRow("post to a read") << QByteArray("POST") << "/api/dash/approvals" << 405 << "method";
        QTest::newRow("get the login") << QByteArray("GET") << "/auth/login" << 405 << "method";
        QTest::newRow("unknown goal thread") << QByteArray("GET") << "/api/dash/goal-thread?goal=g-none" << 404 << "";
        // Leaving the parameter out is a faulty request (400), while naming a goal that does not
        // exist, as in the row above, is a plain 404.
        QTest::newRow("goal thread without goal")
            << QByteArray("GET") << "/api/dash/goal-thread" << 400 << "bad-request";
    }
    void unknownPathsAndMethods()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, reason);
        // A valid seat token goes along each time, so what is refused is the path, the method or
        // the goal, never the sign-in. A POST gets an empty JSON object as its body.
        const WireAnswer answer
            = h->call(method, path, seatToken(), method == "POST" ? QByteArray("{}") : QByteArray());
        QCOMPARE(answer.status, status);
        // A 404 carries no reason, so the client names it "http404".
        QCOMPARE(answer.json.value(QLatin1String("reason")).toString(), reason);
        // Even a 404 without a reason carries a text for the user.
        QVERIFY(!answer.json.value(QLatin1String("error")).toString().isEmpty());
    }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// the class, at the end.
VEZARU_TEST_MAIN(TestStandin)
#include "tst_standin.moc"
