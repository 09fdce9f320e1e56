// The stand-in's seeded people, each with an account of their own: a newcomer
// who signs in and sets up a seat is served their own name and data, their
// groups answer, and nothing of anyone else's reaches them either way.
#include "PersonRoutes.h"
#include "SignInRoutes.h"
#include "StandinHarness.h"
#include "TestMain.h"
#include "session/SignInCrypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Both halves of the sign-in in signIn come from this one text: its challenge goes in when the
// code is granted, and the text itself is sent to the exchange. Changing it for only one of the
// two would break the pair.
const QString kVerifier = QStringLiteral("verifier-of-this-test-0123456789-abcdefghijk");

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The seat's reads a signed-in app makes, and what each lists.
const char *const kReads[] = {"whoami", "approvals", "goals", "events", "thread", "role", "crew", "devices",
                              "connections", "correction-rules", "taught-skills", "memory-facts", "trust"};

} // namespace

class TestStandinPeople : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    // The two tokens are not interchangeable here: personToken goes with the /api/team calls,
    // seatToken with the /api/dash calls. A Signed that signIn returns has a seat token that is
    // not empty.
    struct Signed
    {
        QString personToken;
        QString seatToken;
    };

    // A seeded person's browser sign-in on a new device, their seat started
    // when it is not ready, and its status read until it is.
    std::optional<Signed> signIn(const QString &personId)
    {
        // The code is granted on the server object itself, which takes the place of the browser
        // page; the exchange that follows is an ordinary call.
        const QString code
            = PersonRoutes::grantNativeCode(*h->server, SignInCrypto::challenge(kVerifier), personId);
        const WireAnswer exchange = h->call(
            "POST", QStringLiteral("/auth/native/exchange"), {},
            json({{QStringLiteral("code"), code},
                  {QStringLiteral("verifier"), kVerifier},
                  {QStringLiteral("device"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Test Laptop")},
                                                         {QStringLiteral("platform"), QStringLiteral("linux")}}}}));
        // QVERIFY and QCOMPARE leave a function with a plain return, so they cannot be used in one
        // that returns a value. Failures come back as nullopt instead, and the caller verifies the
        // result.
        if (exchange.status != 200)
            return std::nullopt;
        // The person's token is at the top of the answer and the seat's token inside its seat
        // object. Where that object or its token is missing, the chained lookups give an empty
        // string, which below means that the seat is not ready yet.
        Signed out{exchange.json.value(QLatin1String("token")).toString(), {}};
        out.seatToken = exchange.json.value(QLatin1String("seat")).toObject().value(QLatin1String("token")).toString();
        if (!out.seatToken.isEmpty())
            return out;
        // Dividing by 100 accepts the whole 2xx range: 200 and 202 both give 2, while 404 gives 4
        // and ends the sign-in.
        if (h->call("POST", QStringLiteral("/api/team/seat/start"), out.personToken, "{}").status / 100 != 2)
            return std::nullopt;
        // The loop itself does not wait between polls, and it stops at the first answer with a
        // seat token. Ten polls without one make the sign-in fail rather than hang.
        for (int poll = 0; poll < 10 && out.seatToken.isEmpty(); ++poll) {
            const WireAnswer status = h->call("GET", QStringLiteral("/api/team/seat/status"), out.personToken);
            out.seatToken
                = status.json.value(QLatin1String("seat")).toObject().value(QLatin1String("token")).toString();
        }
        if (out.seatToken.isEmpty())
            return std::nullopt;
        return out;
    }

    // Every text of every seat read, as `seatToken`'s device gets them.
    QStringList everythingRead(const QString &seatToken)
    {
        QStringList texts;
        for (const char *read : kReads) {
            const WireAnswer answer = h->call("GET", QStringLiteral("/api/dash/") + QLatin1String(read), seatToken);
            // A read that fails leaves a text of its own, such as "goals answered 500". The
            // newcomer test has "answered" among its forbidden words, so a failed read fails that
            // test instead of passing as a read with nothing in it.
            if (answer.status != 200)
                texts.append(QStringLiteral("%1 answered %2").arg(QLatin1String(read)).arg(answer.status));
            collectStrings(answer.json, &texts);
        }
        return texts;
    }

    // Returns the whole text in which a word was found, so that a failure message can show it. An
    // empty result means no match, since an empty text cannot contain one of the words searched
    // for. The match ignores case and word limits: "Ada" is also found in "Canada".
    static QString findAny(const QStringList &texts, const QStringList &words)
    {
        for (const QString &text : texts) {
            for (const QString &word : words) {
                if (text.contains(word, Qt::CaseInsensitive))
                    return text;
            }
        }
        return {};
    }

    // An answer without a groups array gives an empty list, not an error. A check that a name is
    // missing therefore says more once the status is known to be 200, as the newcomer test makes
    // sure first.
    QStringList groupNames(const QString &personToken)
    {
        const WireAnswer answer = h->call("GET", QStringLiteral("/api/team/groups"), personToken);
        QStringList names;
        for (const QJsonValue &group : answer.json.value(QLatin1String("groups")).toArray())
            names.append(group.toObject().value(QLatin1String("name")).toString());
        return names;
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so Ben's and Eli's rows
    // each get a harness of their own. The fixed time keeps the outcome independent of the day the
    // test is run.
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC)); }
    // Runs after a failed test too, so the old harness is gone before init builds the next one.
    void cleanup() { h.reset(); }

    // Ben (whose seat is set up on his first sign-in) and Eli (whose seat
    // lapsed) are served as themselves: their name, email and client, a
    // home that greets them, no drafts, goals or conversation yet, no
    // connection, only their own device, and groups that answer.
    void aNewcomerIsServedTheirOwnAccount_data()
    {
        // The column names and types have to match the QFETCH lines of the test, which look the
        // values up by name at run time.
        QTest::addColumn<QString>("personId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("email");
        QTest::newRow("Ben") << "p-benokafor001" << "Ben Okafor" << "Ben" << "ben@vezaru.example";
        QTest::newRow("Eli") << "p-elibrandt001" << "Eli Brandt" << "Eli" << "eli@vezaru.example";
    }
    void aNewcomerIsServedTheirOwnAccount()
    {
        QFETCH(QString, personId);
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, email);
        const auto person = signIn(personId);
        QVERIFY(person);

        const WireAnswer whoami = h->call("GET", QStringLiteral("/api/dash/whoami"), person->seatToken);
        QCOMPARE(whoami.status, 200);
        QCOMPARE(whoami.json.value(QLatin1String("name")).toString(), name);
        QCOMPARE(whoami.json.value(QLatin1String("email")).toString(), email);
        // The expected client is taken from the state. The check after it rules out that this is
        // simply the owner's client under another person's name.
        QCOMPARE(whoami.json.value(QLatin1String("client")).toString(), h->state().accountOf(personId)->client);
        QVERIFY(whoami.json.value(QLatin1String("client")).toString() != h->state().owner().client);

        const WireAnswer crew = h->call("GET", QStringLiteral("/api/dash/crew"), person->seatToken);
        QCOMPARE(crew.data().value(QLatin1String("owner")).toObject().value(QLatin1String("first")).toString(), first);
        for (const char *list : {"approvals", "goals", "thread"}) {
            const WireAnswer answer
                = h->call("GET", QStringLiteral("/api/dash/") + QLatin1String(list), person->seatToken);
            QCOMPARE(answer.status, 200);
            const QJsonObject data = answer.data();
            // An answer with a goals key is read there and any other under items, which lets one
            // loop check three payloads of different shape.
            const QJsonArray rows = data.value(data.contains(QLatin1String("goals")) ? QLatin1String("goals")
                                                                                     : QLatin1String("items"))
                                        .toArray();
            QVERIFY2(rows.isEmpty(), list);
        }
        const WireAnswer devices = h->call("GET", QStringLiteral("/api/dash/devices"), person->seatToken);
        const QJsonArray own = devices.data().value(QLatin1String("devices")).toArray();
        // The size is compared first because first() must not be called on an empty array; a
        // failed QCOMPARE leaves the test before that. The name is the one signIn sent as its
        // device.
        QCOMPARE(own.size(), 1);
        QCOMPARE(own.first().toObject().value(QLatin1String("name")).toString(), QStringLiteral("Test Laptop"));

        // Nothing anywhere is the owner's: not her name, address, assistant or drafts.
        const QString leak = findAny(everythingRead(person->seatToken),
                                     {QStringLiteral("Ada"), QStringLiteral("Juniper"), QStringLiteral("dr-"),
                                      QStringLiteral("MacBook"), QStringLiteral("answered")});
        QVERIFY2(leak.isEmpty(), qPrintable(leak));

        // Their groups answer, and hold none of the owner's.
        const WireAnswer groups = h->call("GET", QStringLiteral("/api/team/groups"), person->personToken);
        QCOMPARE(groups.status, 200);
        QVERIFY(groups.json.value(QLatin1String("groups")).isArray());
        QVERIFY(!groupNames(person->personToken).contains(QStringLiteral("Harvest Circle")));
        // A list without the group does not show that its id is closed to them, so the group is
        // also asked for directly.
        QCOMPARE(h->call("GET", QStringLiteral("/api/team/groups/g-harvestcirc1"), person->personToken).status, 404);

        // The owner is still served as herself.
        const WireAnswer ada = h->call("GET", QStringLiteral("/api/dash/whoami"), h->state().seededSeatToken());
        QCOMPARE(ada.json.value(QLatin1String("name")).toString(), QStringLiteral("Ada Lovelace"));
        QVERIFY(groupNames(h->state().seededPersonToken()).contains(QStringLiteral("Harvest Circle")));
    }

    // What a newcomer writes stays theirs: a goal, a message to the
    // assistant, a group; and the owner's writes stay hers.
    void writesStayWithTheirPerson()
    {
        const auto ben = signIn(QStringLiteral("p-benokafor001"));
        QVERIFY(ben);
        const QString ada = h->state().seededSeatToken();
        // Counts the goals on the seat's home, the crew payload, and is used for both people, so
        // the numbers before and after are taken the same way.
        const auto goalCount = [&](const QString &seat) {
            return h->call("GET", QStringLiteral("/api/dash/crew"), seat).data().value("goals").toArray().size();
        };
        // Taken before Ben writes, so that the later comparison holds whatever number of goals the
        // seed gives her. Ben's own count can be a plain 1, as a newcomer starts with none.
        const qsizetype adasGoals = goalCount(ada);

        const WireAnswer created = h->call(
            "POST", QStringLiteral("/api/dash/goal-create"), ben->seatToken,
            json({{QStringLiteral("text"), QStringLiteral("learn to swim")}, {QStringLiteral("nonce"), "n-ben0001"}}));
        QCOMPARE(created.status, 200);
        QCOMPARE(goalCount(ben->seatToken), 1);
        QCOMPARE(goalCount(ada), adasGoals);

        QCOMPARE(h->call("POST", QStringLiteral("/api/dash/capture"), ben->seatToken,
                         json({{QStringLiteral("text"), QStringLiteral("Hello from Ben")}}))
                     .status,
                 200);
        // The list holds whole strings, and contains on a QStringList compares whole strings. The
        // check for "Ben" below thus needs a text that is exactly "Ben"; "Hello from Ben" does not
        // satisfy it.
        const auto threadTexts = [&](const QString &seat) {
            QStringList texts;
            collectStrings(h->call("GET", QStringLiteral("/api/dash/thread"), seat).data(), &texts);
            return texts;
        };
        QVERIFY(threadTexts(ben->seatToken).contains(QStringLiteral("Hello from Ben")));
        QVERIFY(threadTexts(ben->seatToken).contains(QStringLiteral("Ben")));
        QVERIFY(!threadTexts(ada).contains(QStringLiteral("Hello from Ben")));

        QCOMPARE(h->call("POST", QStringLiteral("/api/team/groups"), ben->personToken,
                         json({{QStringLiteral("name"), QStringLiteral("Swim Club")},
                               {QStringLiteral("description"), QString()}}))
                     .status,
                 200);
        QVERIFY(groupNames(ben->personToken).contains(QStringLiteral("Swim Club")));
        QVERIFY(!groupNames(h->state().seededPersonToken()).contains(QStringLiteral("Swim Club")));
    }

    // A sign-in link is mailed to a person once their seat is ready, and it
    // signs a device in to their own seat; before, nothing is mailed.
    void aMailedLinkSignsInItsOwnPerson()
    {
        const QByteArray ask = json({{QStringLiteral("email"), QStringLiteral("Ben@vezaru.example")}});
        // The answer is 200 both now and after the sign-in, so the status does not tell whether a
        // mail went out; only lastMailedLink does.
        QCOMPARE(h->call("POST", QStringLiteral("/auth/request"), {}, ask).status, 200);
        QVERIFY(!SignInRoutes::lastMailedLink(*h->server));

        // The tokens are not needed, only what signing in leaves behind: a ready seat and a first
        // device.
        QVERIFY(signIn(QStringLiteral("p-benokafor001")));
        QCOMPARE(h->call("POST", QStringLiteral("/auth/request"), {}, ask).status, 200);
        const std::optional<QString> link = SignInRoutes::lastMailedLink(*h->server);
        QVERIFY(link);
        // The link carries its code as the query item k, and the device route takes it under the
        // same key.
        const QString code = QUrlQuery(QUrl(*link)).queryItemValue(QStringLiteral("k"));
        const WireAnswer redeemed = h->call("POST", QStringLiteral("/auth/device"), {},
                                            json({{QStringLiteral("k"), code},
                                                  {QStringLiteral("name"), QStringLiteral("Ben's Desktop")},
                                                  {QStringLiteral("platform"), QStringLiteral("linux")}}));
        QCOMPARE(redeemed.status, 200);
        QCOMPARE(redeemed.json.value(QLatin1String("name")).toString(), QStringLiteral("Ben Okafor"));
        QCOMPARE(redeemed.json.value(QLatin1String("client")).toString(), QStringLiteral("c-ben"));
        // Here the top-level token is the seat's, unlike in the answer of the native exchange,
        // where the top-level token is the person's.
        const QString seat = redeemed.json.value(QLatin1String("token")).toString();
        const WireAnswer whoami = h->call("GET", QStringLiteral("/api/dash/whoami"), seat);
        QCOMPARE(whoami.json.value(QLatin1String("email")).toString(), QStringLiteral("ben@vezaru.example"));
        // The two are "Test Laptop" from signIn and "Ben's Desktop" from the link: redeeming adds
        // a device and does not replace the first.
        QCOMPARE(h->state().devicesOf(QStringLiteral("p-benokafor001")).size(), 2);
    }

    // A device list, a sign-out of one device and of all reach only the
    // caller's own seat.
    void signingOutReachesOnlyTheirOwnSeat()
    {
        const auto ben = signIn(QStringLiteral("p-benokafor001"));
        QVERIFY(ben);
        // Reads the devices from the state and not over a route, so it still works once Ben's seat
        // token is refused.
        const auto ids = [&](const QString &personId) {
            QStringList out;
            for (const StandinDevice &device : h->state().devicesOf(personId))
                out.append(device.id);
            return out;
        };
        const QStringList adas = ids(QStringLiteral("p-adalovelace1"));
        // Without this the 404 below would prove little: an id that nobody has could be refused
        // just as well.
        QVERIFY(adas.contains(QStringLiteral("dev-iph1")));

        const WireAnswer other = h->call("POST", QStringLiteral("/api/dash/device-revoke"), ben->seatToken,
                                         json({{QStringLiteral("id"), QStringLiteral("dev-iph1")}}));
        QCOMPARE(other.status, 404);
        // Signing out all devices includes the one that asks. Ben's list ends up empty, and the
        // token that made the call gets 401 from then on.
        QCOMPARE(h->call("POST", QStringLiteral("/api/dash/device-revoke"), ben->seatToken,
                         json({{QStringLiteral("all"), true}}))
                     .status,
                 200);
        QCOMPARE(ids(QStringLiteral("p-adalovelace1")), adas);
        QVERIFY(ids(QStringLiteral("p-benokafor001")).isEmpty());
        QCOMPARE(h->call("GET", QStringLiteral("/api/dash/whoami"), ben->seatToken).status, 401);
        QCOMPARE(h->call("GET", QStringLiteral("/api/dash/whoami"), h->state().seededSeatToken()).status, 200);
    }
    // A deleted person's tokens and devices go; everyone else's stay.
    void forgettingAPersonLeavesTheOthersSignedIn()
    {
        const auto ben = signIn(QStringLiteral("p-benokafor001"));
        QVERIFY(ben);
        const QString ada = h->state().seededPersonToken();
        QCOMPARE(h->call("GET", QStringLiteral("/api/team/groups"), ada).status, 200);
        // Must be above zero, or the comparison at the end could hold with 0 equal to 0 and show
        // nothing.
        const qsizetype adasDevices = h->state().devicesOf(QStringLiteral("p-adalovelace1")).size();
        QVERIFY(adasDevices > 0);

        // Called on the state directly. Ben is signed in at this point, so there are tokens of
        // both kinds and a device to remove, and each kind of token is tried afterwards.
        h->state().forgetPerson(QStringLiteral("p-benokafor001"));
        QCOMPARE(h->call("GET", QStringLiteral("/api/team/groups"), ben->personToken).status, 401);
        QCOMPARE(h->call("GET", QStringLiteral("/api/dash/whoami"), ben->seatToken).status, 401);
        QCOMPARE(h->call("GET", QStringLiteral("/api/team/groups"), ada).status, 200);
        QCOMPARE(h->state().devicesOf(QStringLiteral("p-adalovelace1")).size(), adasDevices);
        QCOMPARE(h->call("GET", QStringLiteral("/api/dash/whoami"), h->state().seededSeatToken()).status, 200);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output is
// included at the end, where the class is already known.
VEZARU_TEST_MAIN(TestStandinPeople)
#include "tst_standinpeople.moc"
