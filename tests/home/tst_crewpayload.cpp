// The home ("crew") payload: recorded replies under tests/data/crew and the
// lenient reading rules of its records.
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "base/Envelope.h"
#include "home/HomePayload.h"

#include <QFile>
#include <QTest>

// These enums are column types in nestedRecordsFallBack_data and helpers_data, so QVariant must be
// able to carry them.
Q_DECLARE_METATYPE(HomeMode)
Q_DECLARE_METATYPE(HelperShape)

namespace {

// Reads a recorded reply and unwraps its envelope. Failures stop the whole program through qFatal,
// because QVERIFY returns without a value and can't be used in a function that returns a payload.
HomePayload recorded(const QString &name)
{
    QFile file(QStringLiteral(VEZARU_TEST_DATA "/crew/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    auto envelope = Envelope<HomePayload>::fromJson(file.readAll());
    if (!envelope || !envelope->data)
        qFatal("fixture %s does not decode: %s", qPrintable(name), qPrintable(envelope.error()));
    // The envelope is a local that is about to go away, so the payload is moved out of it. The
    // check above is what makes this dereference valid.
    return *std::move(envelope->data);
}

// For JSON that stands alone, without an envelope. It aborts when decoding fails, so tests that
// expect a failure call decodeJson themselves.
template <typename T> T decoded(const QByteArray &json)
{
    auto value = decodeJson<T>(json);
    if (!value)
        qFatal("does not decode: %s (%s)", json.constData(), qPrintable(value.error()));
    return *std::move(value);
}

// An id starts with a letter for the kind, as in "a:" for an approval or "s:" for a step.
// Comparing the list of ids therefore checks kinds, order and dropped items in one go.
QStringList itemIds(const QList<HomeItem> &items)
{
    QStringList ids;
    for (const HomeItem &item : items)
        ids.append(item.id());
    return ids;
}

} // namespace

class TestCrewPayload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Walks through the full recorded reply. Indexes into items and goals count what is left after
    // unreadable entries were dropped, not positions in the JSON.
    void recordedHome()
    {
        const HomePayload home = recorded(QStringLiteral("home.json"));
        QCOMPARE(home.today, QStringLiteral("2025-03-07"));
        QCOMPARE(home.owner.cos, QStringLiteral("Juniper"));
        // The item of an unknown kind is dropped; the others keep their order.
        QCOMPARE(itemIds(home.chief.items),
                 (QStringList{"a:dr-5c01d8", "a:dr-7f3a1c", "s:g-launch/t-notes", "w:g-launch/t-legal", "u:g-garden"}));
        QCOMPARE(home.chief.items[1].goalId(), std::nullopt); // an empty goal id is none
        QCOMPARE(home.chief.items[2].goalId(), std::optional<QString>("g-launch"));
        // std::get throws if the item holds another kind. The "s:" id compared above has already
        // shown that this one is a step.
        const auto &step = std::get<HomeItem::Step>(home.chief.items[2].value);
        QVERIFY(step.late);
        QCOMPARE(step.estimate, std::optional<qint64>(45));
        QCOMPARE(home.chief.nextUp->title, QStringLiteral("Long run, 9 km"));
        QVERIFY(home.chief.lastWeek->good);

        // Goals without ids are skipped.
        QCOMPARE(home.goals.size(), 3);
        const HomeGoal &launch = home.goals[0];
        QCOMPARE(launch.helper.shape, HelperShape::softHexagon);
        QCOMPARE(launch.status, GoalStatus::needs("2025-03-07T08:35:00Z"));
        QCOMPARE(launch.top, GoalTop::approval("dr-5c01d8"));
        // This check must come before the two arrows below: QVERIFY leaves the test when the
        // optional is empty, so they are never reached without a value.
        QVERIFY(launch.guardInfo);
        QCOMPARE(launch.guardInfo->handoffs.first().hid, QStringLiteral("h-4c1e9a"));
        QCOMPARE(launch.guardInfo->blocked.first().waitsOn, QStringList{"Jonas Weber"});

        // The second goal shows that a block can be lost without losing the goal: its money and
        // outcome are read although its guard block is not.
        const HomeGoal &lisbon = home.goals[1];
        QCOMPARE(lisbon.helper.initial, QStringLiteral("P")); // from the name
        QVERIFY(lisbon.helper.met && lisbon.helper.introShown);
        QCOMPARE(lisbon.progress.money->currency, QStringLiteral("GBP"));
        QCOMPARE(lisbon.outcome->suggested->state, QStringLiteral("met"));
        QVERIFY(!lisbon.guardInfo); // a guard block without a budget is unreadable

        // The third goal is mostly defaults. "planning" is refused as a status word but accepted
        // as a top, since the two have separate sets of words.
        const HomeGoal &garden = home.goals[2];
        QCOMPARE(garden.title, QStringLiteral("g-garden")); // the id when the title is empty
        QCOMPARE(garden.kind, QStringLiteral("general"));
        QCOMPARE(garden.helper, HelperIdentity::fallback());
        QCOMPARE(garden.status, GoalStatus::onTrack()); // "planning" is no status word
        QCOMPARE(garden.top, GoalTop::planning());
        QVERIFY(garden.coming.isEmpty()); // one number empties the list

        QCOMPARE(home.closed.size(), 1);
        QCOMPARE(home.closed.first().helper.shape, HelperShape::leaf);
        QVERIFY(!home.viewer.facesOn);
        // Decodes the file a second time, which runs equality over the whole nested payload
        // without an expected value written out by hand.
        QCOMPARE(home, recorded(QStringLiteral("home.json")));
    }

    // A thin reply must still give a usable payload, with the gaps filled by the same defaults
    // that a newly built record has.
    void recordedSparse()
    {
        const HomePayload sparse = recorded(QStringLiteral("sparse.json"));
        QCOMPARE(sparse.today, QStringLiteral("20250307")); // a number read as text
        QCOMPARE(sparse.owner, HomeOwner());
        QCOMPARE(sparse.chief.count, qint64(0));
        // There are 2 approvals although the item list below is empty, so this number is not
        // worked out from the items.
        QCOMPARE(sparse.chief.approvals, qint64(2));
        QCOMPARE(sparse.chief.mode, HomeMode::card);
        QVERIFY(sparse.chief.items.isEmpty());
        QVERIFY(!sparse.chief.nextUp);
        QCOMPARE(sparse.chief.firstLaunch->count, qint64(3));
        QCOMPARE(sparse.chief.away->expired.size(), 2);
        QCOMPARE(sparse.chief.away->expired.first().pid, QStringLiteral("dr-1"));
        QCOMPARE(sparse.chief.away->settled, qint64(0));
        QCOMPARE(sparse.goals.size(), 1);
        QCOMPARE(sparse.goals.first().id, QStringLiteral("7"));
        QVERIFY(sparse.closed.isEmpty());
        // The first three counts are 0. The last is the limit, equal to the default that
        // emptyObjectGivesDefaults checks by name as counts.max.
        QCOMPARE(sparse.counts, (HomeCounts{0, 0, 0, 12}));
        QVERIFY(sparse.viewer.facesOn);
    }

    void emptyObjectGivesDefaults()
    {
        const HomePayload empty = recorded(QStringLiteral("empty.json"));
        // Comparing with a default-built payload covers the whole record. The checks below name
        // the defaults that aren't zero or empty, because the comparison alone would still pass if
        // one of them were changed.
        QCOMPARE(empty, HomePayload());
        QCOMPARE(empty.chief.mode, HomeMode::card);
        QCOMPARE(empty.counts.max, qint64(12));
        QVERIFY(empty.viewer.facesOn);
    }

    // Lenient reading ends at the root. An array, a string or a number there is an error, while an
    // array in place of the nested chief record merely gives defaults, as the "chief array" row
    // further down shows.
    void onlyANonObjectFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("string") << QByteArray(R"("home")");
        QTest::newRow("number") << QByteArray("3");
    }
    void onlyANonObjectFails()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!decodeJson<HomePayload>(json));
    }

    // Each row disturbs one field and lists the expected value of all three, so it also shows that
    // the other fields keep their own values.
    void nestedRecordsFallBack_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<bool>("facesOn");
        QTest::addColumn<HomeMode>("mode");
        QTest::newRow("max null") << QByteArray(R"({"counts":{"max":null}})") << qint64(12) << true << HomeMode::card;
        // Fractions are cut off, not rounded: 20.9 becomes 20. Text isn't turned into a number, so
        // "20" in the next row gives the default 12.
        QTest::newRow("max fraction") << QByteArray(R"({"counts":{"max":20.9}})") << qint64(20) << true
                                      << HomeMode::card;
        QTest::newRow("max text") << QByteArray(R"({"counts":{"max":"20"}})") << qint64(12) << true << HomeMode::card;
        // Only a real JSON boolean counts. The text "no" is ignored and the default true stays,
        // whereas false in the next row is taken.
        QTest::newRow("faces no") << QByteArray(R"({"viewer":{"facesOn":"no"}})") << qint64(12) << true
                                  << HomeMode::card;
        QTest::newRow("faces false") << QByteArray(R"({"viewer":{"facesOn":false}})") << qint64(12) << false
                                     << HomeMode::card;
        // Mode words must match in case, so "Waiting" falls back to card.
        QTest::newRow("mode Waiting") << QByteArray(R"({"chief":{"mode":"Waiting"}})") << qint64(12) << true
                                      << HomeMode::card;
        QTest::newRow("mode clear") << QByteArray(R"({"chief":{"mode":"clear"}})") << qint64(12) << true
                                    << HomeMode::clear;
        // An unreadable chief becomes a default one while its neighbour counts is still read,
        // giving a max of 3.
        QTest::newRow("chief array") << QByteArray(R"({"chief":[],"counts":{"max":3}})") << qint64(3) << true
                                     << HomeMode::card;
    }
    void nestedRecordsFallBack()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, max);
        QFETCH(bool, facesOn);
        QFETCH(HomeMode, mode);
        const HomePayload payload = decoded<HomePayload>(json);
        QCOMPARE(payload.counts.max, max);
        QCOMPARE(payload.viewer.facesOn, facesOn);
        QCOMPARE(payload.chief.mode, mode);
    }

    // Each kind needs its own ids: a pid for an approval, a goal and a task for a step, a goal for
    // a waiting or setup item. An item that lacks one is dropped on its own, without failing the
    // list.
    void items_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        // The approval goes and the setup item behind it stays, so one bad entry doesn't end the
        // reading of the list.
        QTest::newRow("approval without pid is dropped")
            << QByteArray(R"([{"kind":"approval","goalId":"g-1"},{"kind":"setup","goalId":"g-1"}])")
            << QStringList{"u:g-1"};
        QTest::newRow("kind in capitals")
            << QByteArray(R"([{"kind":"Step","goalId":"g","taskId":"t"}])") << QStringList{};
        QTest::newRow("no kind") << QByteArray(R"([{"goalId":"g","taskId":"t"}])") << QStringList{};
        QTest::newRow("step without task") << QByteArray(R"([{"kind":"step","goalId":"g"}])") << QStringList{};
        QTest::newRow("waiting without goal") << QByteArray(R"([{"kind":"waiting","taskId":"t"}])") << QStringList{};
        // An empty id counts as a missing one.
        QTest::newRow("setup with empty goal") << QByteArray(R"([{"kind":"setup","goalId":""}])") << QStringList{};
        // Ids given as numbers are read as text, so 7 and 8 form "s:7/8".
        QTest::newRow("numbers as ids") << QByteArray(R"([{"kind":"step","goalId":7,"taskId":8}])")
                                        << QStringList{"s:7/8"};
        QTest::newRow("not objects") << QByteArray(R"([1,"x",null])") << QStringList{};
    }
    void items()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        // The rows hold just the array, and the chief record around it is added here.
        const HomeChief chief = decoded<HomeChief>("{\"items\":" + json + "}");
        QCOMPARE(itemIds(chief.items), ids);
    }

    // A bad optional field costs that field and not the item. "yes" is no boolean and leaves late
    // false, 15.7 is cut to 15, and the text "15" gives no estimate.
    void stepFields()
    {
        const HomeChief chief = decoded<HomeChief>(R"({"items":[
            {"kind":"step","goalId":"g","taskId":"a","late":"yes","estimate":15.7},
            {"kind":"step","goalId":"g","taskId":"b","late":true,"estimate":"15"},
            {"kind":"approval","pid":"p1","goalId":""}]})");
        const auto &a = std::get<HomeItem::Step>(chief.items[0].value);
        const auto &b = std::get<HomeItem::Step>(chief.items[1].value);
        QVERIFY(!a.late);
        QCOMPARE(a.estimate, std::optional<qint64>(15));
        QVERIFY(b.late);
        QCOMPARE(b.estimate, std::nullopt);
        QCOMPARE(chief.items[2].id(), QStringLiteral("a:p1"));
        // An approval needs no goal, so the empty goal id turns into none and the item is kept,
        // unlike a setup item with an empty goal.
        QVERIFY(!std::get<HomeItem::Approval>(chief.items[2].value).goalId);
        // The set relies on qHash and equality agreeing for the item type. Three different items
        // must stay three.
        QSet<HomeItem> set(chief.items.cbegin(), chief.items.cend());
        QCOMPARE(set.size(), 3);
    }

    void goalRecords()
    {
        // An id alone is enough for a goal; the title is then taken from the id and the rest from
        // defaults.
        const HomeGoal bare = decoded<HomeGoal>(R"({"id":"g-bare"})");
        QCOMPARE(bare.title, QStringLiteral("g-bare"));
        QCOMPARE(bare.kind, QStringLiteral("general"));
        QCOMPARE(bare.helper, HelperIdentity::fallback());
        QCOMPARE(bare.status, GoalStatus::onTrack());
        QCOMPARE(bare.top, GoalTop::none());
        QCOMPARE(bare.progress, GoalProgress());
        QVERIFY(!bare.outcome && !bare.guardInfo);

        // The id is the one thing a goal can't do without. Decoded by itself such a goal is an
        // error with a message, whereas inside the home payload it is skipped.
        QVERIFY(!decodeJson<HomeGoal>(R"({"id":""})"));
        QVERIFY(decodeJson<HomeGoal>(R"({"id":""})").error().contains(QStringLiteral("goal without an id")));
        QVERIFY(
            decodeJson<ClosedGoal>(R"({"title":"x"})").error().contains(QStringLiteral("closed goal without an id")));
    }

    // Covers shape and initial together. The initial comes from the record if given, otherwise
    // from the name, otherwise it is empty.
    void helpers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<HelperShape>("shape");
        QTest::addColumn<QString>("initial");
        // The letter is taken as written, so "mara" gives a small "m".
        QTest::newRow("Pebble in capitals")
            << QByteArray(R"({"shape":"Pebble","name":"mara"})") << HelperShape::pebble << "m";
        QTest::newRow("square is no shape")
            << QByteArray(R"({"shape":"square","name":"Mara"})") << HelperShape::pebble << "M";
        QTest::newRow("kebab case") << QByteArray(R"({"shape":"rounded-square","initial":"Q"})")
                                    << HelperShape::roundedSquare << "Q";
        QTest::newRow("no name") << QByteArray(R"({"shape":"circle"})") << HelperShape::circle << "";
        // The name starts with an E followed by a combining accent, two code units that make one
        // visible character. The initial has to keep both; taking one QChar would lose the accent.
        QTest::newRow("accented name") << QByteArray("{\"name\":\"E\\u0301lodie\"}") << HelperShape::pebble
                                       << u"E\u0301"_qs;
    }
    void helpers()
    {
        QFETCH(QByteArray, json);
        QFETCH(HelperShape, shape);
        QFETCH(QString, initial);
        const HelperIdentity helper = decoded<HelperIdentity>(json);
        QCOMPARE(helper.shape, shape);
        QCOMPARE(helper.initial, initial);
        // No row supplies these two flags, so this checks that both are true when missing.
        QVERIFY(helper.met && helper.introShown);
    }

    // Fixes the number of shapes and both ends of their order. Adding a shape means changing the
    // 15 here, and the ends too if it is put first or last.
    void shapesInOrder()
    {
        QStringList raws;
        for (HelperShape shape : HelperShapes::all())
            raws.append(HelperShapes::rawValue(shape));
        QCOMPARE(raws.size(), 15);
        QCOMPARE(raws.first(), QStringLiteral("pebble"));
        QCOMPARE(raws.last(), QStringLiteral("circle"));
        QCOMPARE(HelperShapes::fromRaw(QStringLiteral("soft-octagon")), std::optional(HelperShape::softOctagon));
        // Raw names are matched with case, and an unknown one gives an empty result here. The
        // fallback to pebble belongs to HelperIdentity.
        QVERIFY(!HelperShapes::fromRaw(QStringLiteral("Soft-octagon")));
    }

    void statusesAndTops()
    {
        QCOMPARE(decoded<GoalStatus>(R"({"word":"on-track"})"), GoalStatus::onTrack());
        QCOMPARE(decoded<GoalStatus>(R"({"word":""})"), GoalStatus::onTrack());
        QCOMPARE(decoded<GoalStatus>(R"({})"), GoalStatus::onTrack());
        // A waiting status without its details is kept, with empty strings in their place, rather
        // than falling back to on track.
        QCOMPARE(decoded<GoalStatus>(R"({"word":"waiting"})"), GoalStatus::waiting(QString(), QString()));
        // word() returns the text to show, which can differ from the word in the JSON: "missed"
        // reads as "No, for now".
        QCOMPARE(decoded<GoalStatus>(R"({"word":"missed","since":"2025-03-01"})").word(),
                 QStringLiteral("No, for now"));
        QCOMPARE(decoded<GoalTop>(R"({"kind":"late"})"), GoalTop::none());
        // An outcome state of "open" is read as "met", and the missing reached flag as false.
        QCOMPARE(decoded<GoalTop>(R"({"kind":"outcome","state":"open"})"), GoalTop::outcome("met", "", false));
        QCOMPARE(decoded<GoalTop>(R"({"kind":"outcome","state":"missed","reached":"yes"})"),
                 GoalTop::outcome("missed", "", false));
        // A waiting top points to a step through its task id. An approval has no step, so the next
        // check expects none.
        QCOMPARE(decoded<GoalTop>(R"({"kind":"waiting","taskId":"t-1"})").stepId(), std::optional<QString>("t-1"));
        QCOMPARE(GoalTop::approval("p").stepId(), std::nullopt);
        // Equal values must hash alike, or lookups in QHash and QSet would miss them.
        QVERIFY(qHash(GoalStatus::needs("a")) == qHash(GoalStatus::needs("a")));
    }

    void progress()
    {
        // A fraction that is sent is capped, so 1.7 becomes 1.0. One worked out from done and
        // total is not: 3 of 2 gives 1.5.
        QCOMPARE(decoded<GoalProgress>(R"({"fraction":1.7})").fraction, 1.0);
        QCOMPARE(decoded<GoalProgress>(R"({"done":3,"total":2})").fraction, 1.5);
        // A total of 0 gives 0.0, so nothing is divided by zero.
        QCOMPARE(decoded<GoalProgress>(R"({"done":3,"total":0})").fraction, 0.0);
        QCOMPARE(decoded<GoalProgress>(R"({"measure":"Money","state":"closed"})").measure, QStringLiteral("steps"));
        QCOMPARE(decoded<GoalProgress>(R"({"measure":"Money","state":"closed"})").state, QStringLiteral("none"));
        // Without a segments field, the number of segments follows the total.
        QCOMPARE(decoded<GoalProgress>(R"({"total":5})").segments, qint64(5));
        QCOMPARE(decoded<GoalProgress>(R"({"money":{}})").money->currency, QStringLiteral("USD"));

        const GoalProgress open = decoded<GoalProgress>(R"({"done":1,"total":4,"state":"open","segments":5})");
        // done becomes 2, but the total ends at 5, like the segments, and not at the 4 passed in.
        // The fraction is therefore 2 / 5 = 0.4, while steps keeps the pair 2 and 4 as given.
        const GoalProgress moved = open.adjusted(2, 4);
        QCOMPARE(moved.done, qint64(2));
        QCOMPARE(moved.total, qint64(5));
        QCOMPARE(moved.segments, qint64(5));
        QCOMPARE(moved.fraction, 0.4);
        QCOMPARE(moved.steps, (GoalProgress::Steps{2, 4}));
        // Progress that is already met comes back from adjusted() unchanged, whatever counts are
        // passed.
        const GoalProgress met = decoded<GoalProgress>(R"({"done":1,"total":4,"state":"met"})");
        QCOMPARE(met.adjusted(2, 4), met);
    }

    void equalityFollowsOrder()
    {
        HomePayload a = recorded(QStringLiteral("home.json"));
        HomePayload b = a;
        // The same goals in another order make a different payload, because lists are compared
        // position by position.
        std::swap(b.goals[0], b.goals[1]);
        QVERIFY(a != b);
        // Two separate decodes must give the same hash, so it has to depend on the content and not
        // on where the objects sit in memory.
        QCOMPARE(qHash(a.goals[0]), qHash(recorded(QStringLiteral("home.json")).goals[0]));
    }
};

VEZARU_TEST_MAIN(TestCrewPayload)
#include "tst_crewpayload.moc"
