/*
 * Decodes account JSON, from recorded fixtures and from short literals, and checks the structs
 * that come out. Together the cases fix how forgiving the decoders are: a list entry of the wrong
 * shape is dropped, a missing device name gets a placeholder, and a missing or wrongly typed token
 * or device id fails the decode. decodeFixture yields the payload itself, while decodeJson yields
 * a result that can hold an error, so the failure cases use decodeJson. Tables feed the cases
 * whose outcome turns on a single value.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "devices/DeviceGrant.h"
#include "devices/DevicesPayload.h"
#include "devices/RolePayload.h"
#include "home/BriefPayload.h"
#include "home/EventsPayload.h"

#include <QTest>

// Events, devices, role, brief and device grant payloads.
class TestAccountPayloads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Events are checked by position, so the order in the recording matters. Between them they
    // cover a full event, the placeholder title and attendee counts from -1 to 4.
    void recordedEvents()
    {
        const auto payload = decodeFixture<EventsPayload>(QStringLiteral("events.json"));
        QCOMPARE(payload.timezone, QStringLiteral("America/Los_Angeles"));
        QCOMPARE(payload.events.size(), 6); // the array element is dropped
        QCOMPARE(payload.events.at(0),
                 (CalendarEvent{"ev-1", "Standup", "2025-03-04T09:00:00-08:00", "2025-03-04T09:15:00-08:00", false,
                                "Zoom", "lee@example.com", 4}));
        QCOMPARE(payload.events.at(1).id, QStringLiteral("Standup09:00"));
        QCOMPARE(payload.events.at(1).attendees, 3);
        QCOMPARE(payload.events.at(2).summary, QStringLiteral("12"));
        QVERIFY(payload.events.at(2).allDay);
        QCOMPARE(payload.events.at(2).attendees, 2);
        QCOMPARE(payload.events.at(3).summary, QStringLiteral("(no title)"));
        QCOMPARE(payload.events.at(3).attendees, 0);
        QCOMPARE(payload.events.at(4).id, QStringLiteral("(no title)"));
        QVERIFY(!payload.events.at(5).allDay);
        QCOMPARE(payload.events.at(5).attendees, -1);
    }

    // A number loses its fraction, so 2.7 gives 2, and a negative one passes through. A list
    // counts its elements whatever they are, null included, so the three-element row gives 3. Text
    // gives 0 even when it holds digits.
    void attendees_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("attendees");
        QTest::newRow("number") << QByteArray("4") << qint64(4);
        QTest::newRow("fraction") << QByteArray("2.7") << qint64(2);
        QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
        QTest::newRow("list of anything") << QByteArray(R"(["x", {"name": "y"}, null])") << qint64(3);
        QTest::newRow("text") << QByteArray(R"("4")") << qint64(0);
        QTest::newRow("object") << QByteArray("{}") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
    }
    void attendees()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, attendees);
        // The value is spliced in as raw JSON, so the row holding "4" with its quotes arrives as a
        // string and not as a number. An event with no other field still decodes, which the arrow
        // relies on.
        QCOMPARE(decodeJson<CalendarEvent>("{\"attendees\":" + value + "}")->attendees, attendees);
    }

    // make leaves location and attendees at their defaults. Equal events must hash alike, or a
    // hash container would miss an event it holds.
    void eventConstruction()
    {
        const CalendarEvent e = CalendarEvent::make("i", "s", "a", "b", true);
        QCOMPARE(e.location, QString());
        QCOMPARE(e.attendees, 0);
        QCOMPARE(qHash(e), qHash(CalendarEvent::make("i", "s", "a", "b", true)));
    }

    void recordedDevices()
    {
        const auto payload = decodeFixture<DevicesPayload>(QStringLiteral("devices.json"));
        QCOMPARE(payload.devices.size(), 3);
        QCOMPARE(payload.devices.at(0),
                 (DeviceInfo{"dv-mac", "Sam's MacBook Air", "macos", 1735689600, 1741078800123, true, true}));
        QCOMPARE(payload.devices.at(1).created, 0.0); // text is not a number
        // Times are held as floating values, so the half survives and a number far past 32 bits
        // still fits.
        QCOMPARE(payload.devices.at(1).lastSeen, 1741000000000.5);
        QCOMPARE(payload.devices.at(2), (DeviceInfo{"dv-bare", "Device", "other", 0, 0, false, false}));
    }

    void devicesList()
    {
        // Three entries go in and one comes out: the entry with a name but no id is dropped, and
        // so is the bare 3. The one that stays shows the defaults "Device" and "other".
        const auto payload = decodeJson<DevicesPayload>(R"({"devices":[{"id":"a"},{"name":"n"},3]})");
        QCOMPARE(payload->devices, (QList<DeviceInfo>{DeviceInfo{"a", "Device", "other", 0, 0, false, false}}));
        QVERIFY(decodeJson<DevicesPayload>(R"({"devices":"x"})")->devices.isEmpty());
        // Outside a list there is nothing to drop, so a device whose id is a number fails as a
        // whole.
        QVERIFY(!decodeJson<DeviceInfo>(R"({"id":5})"));
    }

    void recordedRole()
    {
        const auto role = decodeFixture<RolePayload>(QStringLiteral("role.json"));
        QCOMPARE(role.mustNot, (QStringList{"email", "calendar"}));
        QVERIFY(role.isSet());
        QCOMPARE(role.briefLine(), QStringLiteral("Morning message: goals and dates only."));
        // The current label is quoted into the sentence. The space after the colon is part of the
        // expected text.
        QCOMPARE(
            role.oneJobRequest(),
            QStringLiteral("I want to change your one job. Right now it is \"Inbox\". I would like you to focus on: "));
        QCOMPARE(role.proactivity, QStringLiteral("ask-first"));
    }

    // Both label and job must be there and not empty for a role to count as set, and absent
    // overrides them. Numbers are accepted, so a label of 1 with a job of 2 is set.
    void roleSet_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("set");
        QTest::newRow("label and job") << QByteArray(R"({"label":"Inbox","job":"j"})") << true;
        QTest::newRow("absent") << QByteArray(R"({"absent":true,"label":"Inbox","job":"j"})") << false;
        QTest::newRow("no label") << QByteArray(R"({"job":"j"})") << false;
        QTest::newRow("empty job") << QByteArray(R"({"label":"Inbox","job":""})") << false;
        QTest::newRow("numeric label") << QByteArray(R"({"label":1,"job":2})") << true;
    }
    void roleSet()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, set);
        const auto role = decodeJson<RolePayload>(json);
        QCOMPARE(role->isSet(), set);
        // A role that is set quotes its own label, so here just the fixed wording of an unset one
        // is compared.
        if (!set)
            QCOMPARE(role->oneJobRequest(), QStringLiteral("I want to give you one job to focus on: "));
    }

    // The match is exact in case, so "Focus" gets an empty line, as an empty brief does.
    void briefLine_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("line");
        QTest::newRow("focus") << "focus"
                               << "Morning message: goals and dates only.";
        QTest::newRow("full") << "full"
                              << "Morning message: the full brief.";
        QTest::newRow("Focus") << "Focus"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void briefLine()
    {
        QFETCH(QString, brief);
        QFETCH(QString, line);
        // The field is set directly, so the wording is checked without the decoder.
        RolePayload role;
        role.brief = brief;
        QCOMPARE(role.briefLine(), line);
    }

    void mustNot()
    {
        // A lone string is not wrapped into a list of one; it gives an empty list. Inside a real
        // list the null is skipped and the rest keep their order.
        QVERIFY(decodeJson<RolePayload>(R"({"mustNot":"email"})")->mustNot.isEmpty());
        QCOMPARE(decodeJson<RolePayload>(R"({"mustNot":["a",null,"b"]})")->mustNot, (QStringList{"a", "b"}));
    }

    void brief()
    {
        const auto payload = decodeFixture<BriefPayload>(QStringLiteral("brief.json"));
        QCOMPARE(payload.latest, (BriefDay{"2025-03-04", "Three things today."}));
        // A day without a string text is left out as a whole, even with a date present. The
        // payload itself still decodes, so the arrow is valid.
        QVERIFY(!decodeJson<BriefPayload>(R"({"latest":{"date":"2025-03-04"}})")->latest);
        QVERIFY(!decodeJson<BriefPayload>(R"({"latest":{"date":"d","text":5}})")->latest);
        QVERIFY(decodeJson<BriefPayload>(R"({"absent":true})")->absent);
    }

    void deviceGrant()
    {
        const auto grant = decodeJson<DeviceGrant>(dashFixture(QStringLiteral("device-grant.json")));
        QVERIFY(grant);
        QCOMPARE(grant->token, QStringLiteral("d1.cl-abc.dv-mac.sig"));
        QCOMPARE(grant->device.id, QStringLiteral("dv-mac"));
        QVERIFY(grant->device.current);
        QCOMPARE(grant->cosName, QStringLiteral("Ada"));
        QCOMPARE(grant->tz, QStringLiteral("Europe/Lisbon"));

        // Token and device id are enough; the missing client and name are left as empty strings
        // and do not fail the grant.
        const auto minimal = decodeJson<DeviceGrant>(R"({"token":"t","device":{"id":"d"}})");
        QVERIFY(minimal);
        QCOMPARE(minimal->client, QString());
        QCOMPARE(minimal->name, QString());
    }

    // A bad device fails the whole grant here, unlike in the device list, where the entry is
    // dropped and the rest stays.
    void deviceGrantFailures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("device without id") << QByteArray(R"({"token":"t","device":{"name":"n"}})");
        QTest::newRow("numeric token") << QByteArray(R"({"token":5,"device":{"id":"d"}})");
        QTest::newRow("no device") << QByteArray(R"({"token":"t"})");
        QTest::newRow("device null") << QByteArray(R"({"token":"t","device":null})");
        QTest::newRow("not an object") << QByteArray(R"(["t"])");
    }
    void deviceGrantFailures()
    {
        QFETCH(QByteArray, json);
        const auto grant = decodeJson<DeviceGrant>(json);
        QVERIFY(!grant);
        // The error text must be filled too, so that a caller can report why the decode failed.
        QVERIFY(!grant.error().isEmpty());
    }
};

VEZARU_TEST_MAIN(TestAccountPayloads)
#include "tst_accountpayloads.moc"
