/*
 * Checks the snapshot that a widget reads from a JSON file: building it from drafts, plans and the
 * home payload, writing and reading it, and working out from it what is due, how relevant it is
 * and when its day ends. WidgetSnapshot::make gathers the data, write and read carry it through
 * the file, and WidgetSnapshotPublisher decides whether a new one is worth writing. The file is
 * the shared state: a guarded publish compares against what is stored there, while a plain publish
 * compares against the last snapshot this publisher wrote. The tests use temporary folders, and
 * where a rule depends on time they pass fixed moments.
 */
#include "TestMain.h"
#include "devices/WidgetSnapshot.h"
#include "devices/WidgetSnapshotPublisher.h"

#include "FileSizeLimit.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using Due = WidgetSnapshot::Due;
// Qt Test keeps the values of data columns by meta type, so both types must be declared before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Due)
Q_DECLARE_METATYPE(WidgetSnapshot)

namespace {
// The format takes times with or without milliseconds, and the Z at the end makes the result UTC.
QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// Sets both optional parts, a task with an empty goal and a fraction of a second in asOf, so a
// round trip that loses any of these fails the comparison.
WidgetSnapshot sample()
{
    WidgetSnapshot s;
    s.signedIn = true;
    s.approvals = 3;
    s.cosName = QStringLiteral("Mira");
    s.asOf = at("2025-03-07T09:15:30.250Z");
    s.timeZone = QStringLiteral("Europe/Berlin");
    s.tasks = {{"Call the bank", "Money", "2025-03-07"}, {"Pack", QString(), "2025-03-09"}};
    s.homeAvailable = true;
    s.needsCount = 4;
    s.homeSteps = 1;
    s.firstItem = WidgetSnapshot::FirstItem{"waiting", "Quote", "House", "2025-03-06", "Sam"};
    s.nextUp = WidgetSnapshot::DueTask{"Paint", "House", "2025-03-10"};
    return s;
}

HomeGoal goal(const char *id, const char *title, const char *helper)
{
    HomeGoal g;
    g.id = id;
    g.title = title;
    g.helper.name = helper;
    return g;
}

// The title doubles as the id, so tasks that have to be told apart need different titles.
GoalTask task(const QString &title, const QString &status, const QString &day)
{
    GoalTask t;
    t.id = title;
    t.title = title;
    t.status = status;
    t.day = day;
    return t;
}

// Holds bare pointers, which is fine for string literals. Strings built at run time would have to
// outlive the spec.
struct TaskSpec
{
    const char *title;
    const char *status;
    const char *day;
};

// Leaving shortName empty makes the builder label the plan's tasks with the title instead, as
// "Second" shows in builderCountsAndTasks.
Plan plan(const char *state, const char *title, const char *shortName, const QList<TaskSpec> &tasks)
{
    Plan p;
    p.id = title;
    p.goal.state = state;
    p.goal.title = title;
    p.goal.shortName = shortName;
    for (const TaskSpec &spec : tasks)
        p.tasks.append(task(spec.title, spec.status, spec.day));
    return p;
}

// Leaves homeAvailable off, so due() and relevance() go by the task list until a test turns it on.
WidgetSnapshot withTasks(QList<WidgetSnapshot::DueTask> tasks)
{
    WidgetSnapshot s;
    s.signedIn = true;
    s.tasks = std::move(tasks);
    return s;
}

// A file that can't be opened or parsed gives an empty object, so the caller's comparison fails
// instead of the helper.
QJsonObject fileObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The count in more leaves out the item named by title. A day of nullopt stands for an item that
// has no date, which is different from an empty string.
Due dueOf(Due::Kind kind, const char *title, const char *goal, std::optional<QString> day, int more, bool home = false,
          const char *who = "")
{
    Due d;
    d.kind = kind;
    d.title = QString::fromUtf8(title);
    d.goal = QString::fromUtf8(goal);
    d.day = std::move(day);
    d.moreDue = more;
    d.home = home;
    d.who = QString::fromUtf8(who);
    return d;
}
} // namespace

class TestWidgetSnapshot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signedOutFileForm()
    {
        QTemporaryDir dir;
        const QString path = WidgetSnapshot::fileURL(dir.path());
        QVERIFY(path.endsWith("/widget-snapshot.json"));
        WidgetSnapshot::signedOut().write(path);
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Looks at the raw bytes because a parser would also accept the number in exponent form.
        // Two endings are allowed, since the key may or may not be the last one in the object.
        QVERIFY2(bytes.contains("\"asOf\":-62135769600,") || bytes.contains("\"asOf\":-62135769600}"), bytes);
        const QJsonObject object = QJsonDocument::fromJson(bytes).object();
        // The two optional parts are left out when unset, not written as null, which leaves nine
        // keys.
        QCOMPARE(object.size(), 9);
        QVERIFY(!object.contains("firstItem"));
        QVERIFY(!object.contains("nextUp"));
        QCOMPARE(WidgetSnapshot::read(path), WidgetSnapshot::signedOut());
    }

    void writtenFileReadsBackWhole()
    {
        QTemporaryDir dir;
        // Neither data nor app exists yet, so write() has to make both levels.
        const QString folder = dir.filePath("data/app");
        const QString path = WidgetSnapshot::fileURL(folder);
        const WidgetSnapshot s = sample();
        s.write(path); // creates the missing folders
        QCOMPARE(WidgetSnapshot::read(path), s);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The file must give nothing to group or others, and its owner no execute right.
        QCOMPARE(QFile::permissions(path) & (others | QFileDevice::ExeUser), QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
        // For a folder the execute right is what lets the owner enter it, so here it has to be
        // set, unlike on the file.
        QVERIFY(QFile::permissions(folder) & QFileDevice::ExeUser);
        // The time is stored as seconds since 1970 with a fraction: 250 ms becomes .25, which a
        // double holds exactly, so a plain comparison works.
        QCOMPARE(fileObject(path).value("asOf").toDouble(), 1741338930.25);

        // A second write replaces the file whole and leaves no temporary files behind.
        WidgetSnapshot changed = s;
        changed.approvals = 0;
        changed.firstItem.reset();
        changed.write(path);
        QCOMPARE(WidgetSnapshot::read(path), changed);
        // Hidden names are listed too, so a leftover temporary file starting with a dot would be
        // found.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"widget-snapshot.json"});
    }

    // A full disk cuts the new file short: the last whole snapshot stays.
    void cutShortWriteKeepsTheLastSnapshot()
    {
        QTemporaryDir dir;
        const QString path = WidgetSnapshot::fileURL(dir.path());
        const WidgetSnapshot s = sample();
        s.write(path);
        WidgetSnapshot changed = s;
        changed.approvals = 9;
        {
            // The limit lasts only for this block. The snapshot is far longer than the limit
            // allows, so the write can't finish.
            const FileSizeLimit limit(16);
            QVERIFY(limit.isActive());
            changed.write(path);
        }
        // Approvals must still be 3, not the 9 of the failed write, and the half-written file must
        // be gone.
        QCOMPARE(WidgetSnapshot::read(path), s);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"widget-snapshot.json"});
    }

    // At the top level a missing, null or unknown key is accepted. A value of the wrong type, or a
    // nested object that lacks a key, makes the whole file unreadable.
    void lenientTopLevelStrictInside_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("no tasks key") << QByteArray(R"({"signedIn":true,"approvals":2})") << true;
        QTest::newRow("null tasks") << QByteArray(R"({"signedIn":true,"tasks":null,"nextUp":null})") << true;
        QTest::newRow("extra keys") << QByteArray(R"({"signedIn":true,"future":[1,2]})") << true;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("approvals as text") << QByteArray(R"({"signedIn":true,"approvals":"2"})") << false;
        QTest::newRow("approvals with fraction") << QByteArray(R"({"approvals":2.5})") << false;
        QTest::newRow("asOf as text") << QByteArray(R"({"asOf":"2025-03-07T09:00:00Z"})") << false;
        QTest::newRow("signedIn as number") << QByteArray(R"({"signedIn":1})") << false;
        QTest::newRow("tasks as object") << QByteArray(R"({"tasks":{}})") << false;
        QTest::newRow("task without day") << QByteArray(R"({"tasks":[{"title":"a","goal":"b"}]})") << false;
        QTest::newRow("firstItem without who")
            << QByteArray(R"({"firstItem":{"kind":"step","title":"a","goal":"b","day":""}})") << false;
        QTest::newRow("count beyond 32 bits") << QByteArray(R"({"approvals":5000000000})") << true;
        // This is 2^63 - 1, the largest value that fits, and the next case is one more. A double
        // can't tell the two apart, so the number has to be read as an integer.
        QTest::newRow("count at the 64-bit edge") << QByteArray(R"({"needsCount":9223372036854775807})") << true;
        QTest::newRow("count past the 64-bit edge") << QByteArray(R"({"needsCount":9223372036854775808})") << false;
        QTest::newRow("count far past the edge") << QByteArray(R"({"homeSteps":1e30})") << false;
        QTest::newRow("not json") << QByteArray("{\"signedIn\":tr") << false;
        // This is valid JSON, but the top level has to be an object.
        QTest::newRow("array") << QByteArray("[]") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void lenientTopLevelStrictInside()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QCOMPARE(WidgetSnapshot::decode(json).has_value(), readable);
    }

    void missingKeysTakeDefaults()
    {
        const auto s = WidgetSnapshot::decode(R"({"signedIn":true,"approvals":2})");
        // Stops the test when decoding fails, before the optional is dereferenced below.
        QVERIFY(s);
        QCOMPARE(s->approvals, 2);
        QVERIFY(s->tasks.isEmpty());
        QCOMPARE(s->asOf, WidgetSnapshot::distantPast());
        QVERIFY(!s->firstItem);
    }

    void corruptOrMissingFileIsRefused()
    {
        QTemporaryDir dir;
        const QString path = WidgetSnapshot::fileURL(dir.path());
        QVERIFY(!WidgetSnapshot::read(path)); // missing
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first 40 bytes end inside the object, so the JSON never closes.
        file.write(sample().encoded().left(40));
        // Closing flushes the bytes, so read() meets the shortened content and not an empty file.
        file.close();
        QVERIFY(!WidgetSnapshot::read(path)); // cut short
    }

    void builderCountsAndTasks()
    {
        const auto draft = [](const char *id, bool failed, const char *status) {
            Approval a;
            a.id = id;
            a.failed = failed;
            a.status = status;
            return a;
        };
        // Either sign of failure rules a draft out, the flag on b or the status on c. The filter
        // hides d, and e counts because sending is not a failure.
        const QList<Approval> drafts{draft("a", false, "pending"), draft("b", true, "pending"),
                                     draft("c", false, "failed"), draft("d", false, "pending"),
                                     draft("e", false, "sending")};
        const auto visible = [](const QString &id) { return id != QLatin1String("d"); };
        // Only open tasks of active plans with a strict yyyy-MM-dd day get through, so a one-digit
        // month and a trailing line break both fail. The rest are sorted by day. Late and Same day
        // share 2 March and keep the order of their plans.
        const QList<Plan> plans{plan("archived", "Old", "", {{"Gone", "open", "2025-03-01"}}),
                                plan("active", "Long title", "Short",
                                     {{"Late", "open", "2025-03-02"},
                                      {"Done", "done", "2025-03-01"},
                                      {"Undated", "open", ""},
                                      {"Bad day", "open", "2025-3-02"},
                                      {"Trailing", "open", "2025-03-02\n"},
                                      {"Early", "open", "2025-03-01"}}),
                                plan("active", "Empty", "", {}),
                                plan("active", "Second", "", {{"Same day", "open", "2025-03-02"}})};
        const QDateTime asOf = at("2025-03-07T10:00:00Z");
        const auto s = WidgetSnapshot::make(drafts, visible, plans, "Europe/Paris", "Mira", asOf, std::nullopt, true);
        QVERIFY(s.signedIn);
        QCOMPARE(s.approvals, 2); // a and e
        QCOMPARE(s.cosName, QStringLiteral("Mira"));
        QCOMPARE(s.asOf, asOf);
        QCOMPARE(s.timeZone, QStringLiteral("Europe/Paris"));
        const QList<WidgetSnapshot::DueTask> expected{
            {"Early", "Short", "2025-03-01"}, {"Late", "Short", "2025-03-02"}, {"Same day", "Second", "2025-03-02"}};
        QCOMPARE(s.tasks, expected);
        QVERIFY(!s.homeAvailable); // asked for, but there is no home payload
        QVERIFY(!s.firstItem && !s.nextUp);
        // Without a visibility check every draft that has not failed counts.
        QCOMPARE(WidgetSnapshot::make(drafts, {}, {}, "", "", asOf, std::nullopt, false).approvals, 3);
    }

    void builderKeepsSixtyEarliest()
    {
        QList<Plan> plans{plan("active", "A", "", {}), plan("active", "B", "", {})};
        // Plan A runs backwards: a0 is on the 30th and a29 on the 1st. For a30 the sum 30 - 30
        // gives 0, which qMax raises to 1, so the 1st has two tasks of plan A.
        for (int i = 0; i < 31; ++i)
            plans[0].tasks.append(task(QStringLiteral("a%1").arg(i), "open",
                                       QStringLiteral("2025-04-%1").arg(qMax(1, 30 - i), 2, 10, QChar('0'))));
        // Plan B runs forwards, b0 on the 1st to b29 on the 30th. That makes 31 + 30 = 61 tasks,
        // one more than are kept.
        for (int i = 0; i < 30; ++i)
            plans[1].tasks.append(
                task(QStringLiteral("b%1").arg(i), "open", QStringLiteral("2025-04-%1").arg(i + 1, 2, 10, QChar('0'))));
        const auto s
            = WidgetSnapshot::make({}, {}, plans, "", "", QDateTime::currentDateTimeUtc(), std::nullopt, false);
        QCOMPARE(s.tasks.size(), 60);
        // Same days keep goal-then-task order; of the two steps on the 30th, plan B's is cut.
        QCOMPARE(s.tasks[0].title, QStringLiteral("a29"));
        QCOMPARE(s.tasks[1].title, QStringLiteral("a30"));
        QCOMPARE(s.tasks[2].title, QStringLiteral("b0"));
        QCOMPARE(s.tasks.last().day, QStringLiteral("2025-04-30"));
        QCOMPARE(s.tasks.last().title, QStringLiteral("a0"));
    }

    // Counts are 64-bit from the payload through the file to the words shown.
    void countsBeyond32Bits_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("approvals");
        QTest::addColumn<qint64>("needs");
        QTest::addColumn<qint64>("steps");
        // Steps are the count less the drafts: 5,000,000,000 - 1 = 4,999,999,999.
        QTest::newRow("five billion") << qint64(5'000'000'000) << qint64(1) << qint64(5'000'000'000)
                                      << qint64(4'999'999'999);
        // This is 2^31, the first value a signed 32-bit integer can't hold.
        QTest::newRow("just past 32 bits")
            << qint64(2'147'483'648) << qint64(0) << qint64(2'147'483'648) << qint64(2'147'483'648);
        const qint64 top = std::numeric_limits<qint64>::max();
        // Taking away -1 would go one past the largest value, so the result has to stop there
        // instead of wrapping round.
        QTest::newRow("the edge, drafts below zero") << top << qint64(-1) << top << top;
        // More drafts than items would give a negative number of steps, which is held at 0.
        QTest::newRow("drafts beyond the count") << qint64(3) << top << qint64(3) << qint64(0);
        // The exact result, 3 + 2^63, doesn't fit and is held at the maximum. Raising negative
        // drafts to 0 first would give 3 instead.
        QTest::newRow("lowest drafts") << qint64(3) << std::numeric_limits<qint64>::min() << qint64(3) << top;
    }
    void countsBeyond32Bits()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, approvals);
        QFETCH(qint64, needs);
        QFETCH(qint64, steps);
        HomePayload crew;
        crew.chief.count = count;
        crew.chief.approvals = approvals;
        const auto s = WidgetSnapshot::make({}, {}, {}, "", "", QDateTime::currentDateTimeUtc(), crew, true);
        QCOMPARE(s.needsCount, needs);
        QCOMPARE(s.homeSteps, steps);
        QTemporaryDir dir;
        const QString path = WidgetSnapshot::fileURL(dir.path());
        QVERIFY(s.write(path));
        // Compared again after the file, so neither writing nor reading may narrow the numbers.
        const auto read = WidgetSnapshot::read(path);
        QVERIFY(read);
        QCOMPARE(read->needsCount, needs);
        QCOMPARE(read->homeSteps, steps);
    }

    void builderHomeFields()
    {
        HomePayload crew;
        // With 5 drafts out of 2 items the difference is -3, so homeSteps is expected to be 0.
        crew.chief.count = 2;
        crew.chief.approvals = 5;
        // Two goals share the id g1. The first one has to win, so items of g1 are labelled House
        // and never Shadow.
        crew.goals = {goal("g1", "House", "Pip"), goal("g1", "Shadow", "Other"), goal("g2", "Trip", "")};
        // Drafts never become firstItem. With a draft as the only item the field stays unset,
        // while nextUp is still filled in.
        crew.chief.items = {HomeItem{HomeItem::Approval{"p1", QString("g1"), ""}}};
        crew.chief.nextUp = HomeNextUp{"g1", "t9", "Paint", "2025-03-10"};
        crew.viewer.facesOn = false;
        const QDateTime asOf = QDateTime::currentDateTimeUtc();
        auto s = WidgetSnapshot::make({}, {}, {}, "", "", asOf, crew, true);
        QVERIFY(s.homeAvailable);
        QCOMPARE(s.needsCount, 2);
        QCOMPARE(s.homeSteps, 0);
        QVERIFY(!s.firstItem); // every item is a draft
        QCOMPARE(s.nextUp, (WidgetSnapshot::DueTask{"Paint", "House", "2025-03-10"}));

        // A negative count from the payload is raised to 0.
        crew.chief.count = -1;
        // The draft stays in front in the list, so the builder has to pass over it and take the
        // setup item, not the step after it.
        crew.chief.items.append(HomeItem{HomeItem::Setup{"g1"}});
        crew.chief.items.append(HomeItem{HomeItem::Step{"g2", "t1", "Book", "2025-03-08", false, std::nullopt}});
        s = WidgetSnapshot::make({}, {}, {}, "", "", asOf, crew, true);
        QCOMPARE(s.needsCount, 0);
        QCOMPARE(s.firstItem, (WidgetSnapshot::FirstItem{"setup", "Answer the questions", "House", "", ""}));
        // With faces on, the helper's name goes into the title. With them off, the same item gave
        // the neutral "Answer the questions".
        crew.viewer.facesOn = true;
        s = WidgetSnapshot::make({}, {}, {}, "", "", asOf, crew, true);
        QCOMPARE(s.firstItem->title, QStringLiteral("Answer Pip's questions"));

        // No goal has the id "gone". The item is kept all the same, with an empty goal label.
        crew.chief.items = {HomeItem{HomeItem::Waiting{"gone", "t2", "Quote", "2025-03-06", "Sam", ""}},
                            HomeItem{HomeItem::Step{"g2", "t1", "Book", "2025-03-08", false, std::nullopt}}};
        s = WidgetSnapshot::make({}, {}, {}, "", "", asOf, crew, true);
        QCOMPARE(s.firstItem, (WidgetSnapshot::FirstItem{"waiting", "Quote", "", "2025-03-06", "Sam"}));
        // Now the step comes first. Its goal g2 is found as Trip, and who is empty because a step
        // waits for nobody.
        crew.chief.items.removeFirst();
        s = WidgetSnapshot::make({}, {}, {}, "", "", asOf, crew, true);
        QCOMPARE(s.firstItem, (WidgetSnapshot::FirstItem{"step", "Book", "Trip", "2025-03-08", ""}));

        // The payload is still passed in, but the flag is off, so none of its data may reach the
        // snapshot.
        s = WidgetSnapshot::make({}, {}, {}, "", "", asOf, crew, false);
        QVERIFY(!s.homeAvailable);
        QVERIFY(!s.firstItem);
        QVERIFY(!s.nextUp);
    }

    void due_data()
    {
        QTest::addColumn<WidgetSnapshot>("snapshot");
        QTest::addColumn<Due>("due");
        using Kind = Due::Kind;
        const QString today = "2025-03-07";
        // A task due today is named ahead of older ones. The two overdue tasks make up the count
        // of more, and Later is left out because it isn't due yet.
        QTest::newRow("one today, two overdue") << withTasks({{"Later", "G", "2025-03-09"},
                                                              {"Old", "G", "2025-03-05"},
                                                              {"Now", "G", today},
                                                              {"Older", "G", "2025-03-01"}})
                                                << dueOf(Kind::today, "Now", "G", today, 2);
        // The list isn't sorted, so the earliest day has to be searched for. Older is named and
        // Old is the one more.
        QTest::newRow("only overdue, earliest first")
            << withTasks({{"Old", "G", "2025-03-05"}, {"Older", "G", "2025-03-01"}})
            << dueOf(Kind::overdue, "Older", "G", QString("2025-03-01"), 1);
        // Near and Near too share a day, and the first in the list wins. Tasks still to come are
        // not counted as more.
        QTest::newRow("only upcoming") << withTasks(
            {{"Far", "G", "2025-04-01"}, {"Near", "G", "2025-03-08"}, {"Near too", "G", "2025-03-08"}})
                                       << dueOf(Kind::upcoming, "Near", "G", QString("2025-03-08"), 0);
        QTest::newRow("nothing") << withTasks({}) << Due::clear();

        // The task due today is there to be ignored: once homeAvailable is set, due() goes by the
        // home fields alone.
        WidgetSnapshot home = withTasks({{"Now", "G", today}});
        home.homeAvailable = true;
        QTest::newRow("home without items") << home << [] {
            Due d;
            d.home = true;
            return d;
        }();
        home.nextUp = WidgetSnapshot::DueTask{"Next", "H", "2025-03-01"};
        QTest::newRow("home next up, whatever its day")
            << home << dueOf(Kind::upcoming, "Next", "H", QString("2025-03-01"), 0, true);
        // One of the three steps is the item shown, which leaves 2 more. nextUp is still set from
        // the case above, so this also shows that firstItem goes before it.
        home.homeSteps = 3;
        home.firstItem = WidgetSnapshot::FirstItem{"setup", "Answer the questions", "H", "", ""};
        QTest::newRow("home item without day")
            << home << dueOf(Kind::today, "Answer the questions", "H", std::nullopt, 2, true);
        home.firstItem = WidgetSnapshot::FirstItem{"waiting", "Quote", "H", "2025-03-06", "Sam"};
        // With no steps the subtraction would give -1, so more is held at 0.
        home.homeSteps = 0;
        QTest::newRow("home item overdue")
            << home << dueOf(Kind::overdue, "Quote", "H", QString("2025-03-06"), 0, true, "Sam");
        // Only the day changes from the case before, and that alone turns overdue into upcoming.
        home.firstItem->day = "2025-03-08";
        QTest::newRow("home item upcoming")
            << home << dueOf(Kind::upcoming, "Quote", "H", QString("2025-03-08"), 0, true, "Sam");
    }
    void due()
    {
        QFETCH(WidgetSnapshot, snapshot);
        QFETCH(Due, due);
        // Today is passed in as text, so the result doesn't depend on the day the test runs.
        QCOMPARE(snapshot.due("2025-03-07"), due);
    }

    // The rules are tried one at a time. The id the snapshot was made for must equal the current
    // one and not be empty, the snapshot must be signed in and newer than a signed-in stored one,
    // and its time may be at most 300 seconds ahead of now.
    void canReplace()
    {
        const QDateTime now = at("2025-03-07T10:00:00Z");
        WidgetSnapshot fresh = withTasks({});
        fresh.asOf = now;
        WidgetSnapshot stored = fresh;
        QVERIFY(WidgetSnapshot::canReplace(fresh, "c1", QString("c1"), std::nullopt, now));
        QVERIFY(!WidgetSnapshot::canReplace(fresh, "c1", std::nullopt, std::nullopt, now)); // signed out now
        // Two empty ids are equal, yet they don't count as a match.
        QVERIFY(!WidgetSnapshot::canReplace(fresh, "", QString(""), std::nullopt, now));
        QVERIFY(!WidgetSnapshot::canReplace(fresh, "c0", QString("c1"), std::nullopt, now)); // earlier session
        QVERIFY(!WidgetSnapshot::canReplace(WidgetSnapshot::signedOut(), "c1", QString("c1"), std::nullopt, now));
        QVERIFY(!WidgetSnapshot::canReplace(fresh, "c1", QString("c1"), stored, now)); // same asOf
        fresh.asOf = now.addSecs(300);
        QVERIFY(WidgetSnapshot::canReplace(fresh, "c1", QString("c1"), stored, now));
        // Nothing is stored here, so the time ahead of now is the only thing that can refuse it:
        // 300 seconds passed, 301 don't.
        fresh.asOf = now.addSecs(301);
        QVERIFY(!WidgetSnapshot::canReplace(fresh, "c1", QString("c1"), std::nullopt, now));
        // A snapshot an hour old may replace a signed-out one, whatever the times, but not a newer
        // signed-in one.
        fresh.asOf = now.addSecs(-3600);
        QVERIFY(WidgetSnapshot::canReplace(fresh, "c1", QString("c1"), WidgetSnapshot::signedOut(), now));
        QVERIFY(!WidgetSnapshot::canReplace(fresh, "c1", QString("c1"), stored, now));
    }

    void staleAndRelevance()
    {
        WidgetSnapshot s = withTasks({});
        s.asOf = at("2025-03-07T10:00:00Z");
        s.approvals = 2;
        // A snapshot stays fresh for 30 minutes. The end is exclusive: it is fresh at 1799 seconds
        // and stale at 1800.
        QCOMPARE(s.staleDate(), at("2025-03-07T10:30:00Z"));
        QVERIFY(!s.isStale(s.asOf.addSecs(1799)));
        QCOMPARE(s.relevance(s.asOf.addSecs(1799)), 60.0f);
        QVERIFY(s.isStale(s.asOf.addSecs(1800)));
        // Once stale, the score falls to 1 although two approvals are still waiting, the same
        // score as when signed out.
        QCOMPARE(s.relevance(s.asOf.addSecs(1800)), 1.0f);
        QCOMPARE(WidgetSnapshot::signedOut().relevance(s.asOf), 1.0f);

        s.approvals = 0;
        // A fixed zone, so the 7 March task is due today on a machine in any zone.
        s.timeZone = "UTC";
        QCOMPARE(s.relevance(s.asOf), 5.0f);
        s.tasks = {{"Now", "G", "2025-03-07"}};
        QCOMPARE(s.relevance(s.asOf), 40.0f);
        // The task due today gave 40. With the home in use it no longer counts, and since nothing
        // is needed there the score drops back to 5.
        s.homeAvailable = true; // the home decides once it is used
        QCOMPARE(s.relevance(s.asOf), 5.0f);
        s.needsCount = 1;
        QCOMPARE(s.relevance(s.asOf), 60.0f);
    }

    void daysFollowTheSnapshotZone()
    {
        WidgetSnapshot s = withTasks({});
        s.timeZone = "Pacific/Auckland";
        const QDateTime now = at("2025-03-07T11:30:00Z"); // 00:30 on the 8th in Auckland
        QCOMPARE(s.today(now), QStringLiteral("2025-03-08"));
        // An unknown zone name falls back to the system's zone, and so does an empty one below.
        s.timeZone = "No/Such_Zone";
        QCOMPARE(s.zone(), QTimeZone::systemTimeZone());
        s.timeZone.clear();
        QCOMPARE(s.zone(), QTimeZone::systemTimeZone());
    }

    void nextMidnight()
    {
        WidgetSnapshot s = withTasks({});
        s.timeZone = "America/New_York";
        // 23:59:59 local on 7 March (UTC-5).
        QCOMPARE(s.nextMidnight(at("2025-03-08T04:59:59Z")), at("2025-03-08T05:00:00Z"));
        // Exactly midnight: the next one.
        QCOMPARE(s.nextMidnight(at("2025-03-08T05:00:00Z")), at("2025-03-09T05:00:00Z"));
        // The night clocks go forward: midnight is still there, the offset changes after it.
        QCOMPARE(s.nextMidnight(at("2025-03-09T12:00:00Z")), at("2025-03-10T04:00:00Z"));
        // A zone whose clocks skipped midnight: the first existing time of the day.
        s.timeZone = "America/Santiago"; // 2024-09-08 00:00 became 01:00 (UTC-4 to UTC-3)
        // 02:00 UTC is 22:00 on 7 September in Santiago. The 8th starts there at 01:00, which at
        // UTC-3 is 04:00 UTC.
        QCOMPARE(s.nextMidnight(at("2024-09-08T02:00:00Z")), at("2024-09-08T04:00:00Z"));
    }

    void publisherWritesOnChange()
    {
        QTemporaryDir dir;
        WidgetSnapshotPublisher publisher(dir.filePath("app"));
        int written = 0;
        int reloads = 0;
        // Both callbacks are counted, so a publish that writes nothing must not call either of
        // them.
        publisher.onSnapshotWritten = [&](const WidgetSnapshot &) { ++written; };
        publisher.reloadTimelines = [&] { ++reloads; };

        WidgetSnapshot s = sample();
        QVERIFY(publisher.publish(s)); // nothing written before
        QCOMPARE(WidgetSnapshot::read(publisher.filePath()), s);
        // A change of asOf alone is held back until it is 300 seconds past the last written one;
        // 299 is just short.
        s.asOf = s.asOf.addSecs(299);
        QVERIFY(!publisher.publish(s)); // only asOf moved, and not far
        // The second argument forces the write. It also moves the starting point, so the 300
        // seconds added next count from this asOf.
        QVERIFY(publisher.publish(s, true));
        s.asOf = s.asOf.addSecs(300);
        QVERIFY(publisher.publish(s));
        s.approvals = 9;
        QVERIFY(publisher.publish(s)); // content changed
        QCOMPARE(publisher.lastSnapshot(), s);
        QCOMPARE(WidgetSnapshot::read(publisher.filePath()), s);
        // The four are the first write, the forced one, the one after 300 seconds and the one with
        // changed approvals. The refused publish adds nothing.
        QCOMPARE(written, 4);
        QCOMPARE(reloads, 4);

        // Without a folder there is nowhere to write, so even a forced publish fails and no last
        // snapshot is kept.
        WidgetSnapshotPublisher nowhere;
        QVERIFY(!nowhere.publish(s, true));
        QVERIFY(!nowhere.lastSnapshot());
    }

    void aFailedWriteIsTriedAgainAtTheNextPublish()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("app");
        // A file where the folder should be: every write fails.
        QFile blocker(folder);
        // Opening for writing creates an empty file, which takes the name the folder needs.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        WidgetSnapshotPublisher publisher(folder);
        int written = 0;
        publisher.onSnapshotWritten = [&](const WidgetSnapshot &) { ++written; };
        const WidgetSnapshot s = sample();
        QVERIFY(!publisher.publish(s));
        // The failed snapshot must not be remembered. If it were, the retry below would look
        // unchanged and be held back.
        QVERIFY(!publisher.lastSnapshot());
        QCOMPARE(written, 0);
        // Session and time are in order here, so the refusal comes from the write itself.
        QVERIFY(!publisher.publishIfCurrent(s, "c1", QString("c1"), s.asOf));

        // Once the folder can be made, the same unchanged snapshot goes out at once.
        QVERIFY(QFile::remove(folder));
        QVERIFY(publisher.publish(s));
        QCOMPARE(publisher.lastSnapshot(), s);
        QCOMPARE(WidgetSnapshot::read(publisher.filePath()), s);
        // Only the publish that reached the disk calls the callback; the two failed ones don't.
        QCOMPARE(written, 1);
    }

    void publisherGuardedWrite()
    {
        QTemporaryDir dir;
        WidgetSnapshotPublisher publisher(dir.path());
        const QDateTime now = at("2025-03-07T10:00:00Z");
        WidgetSnapshot s = sample();
        s.asOf = now;
        QVERIFY(publisher.publishIfCurrent(s, "c1", QString("c1"), now));
        // The same snapshot is already in the file, and an equal asOf doesn't count as newer.
        QVERIFY(!publisher.publishIfCurrent(s, "c1", QString("c1"), now)); // not newer
        // The content differs as well, so this shows that age decides and that a change in
        // approvals can't get past it.
        WidgetSnapshot older = s;
        older.asOf = now.addSecs(-60);
        older.approvals = 0;
        QVERIFY(!publisher.publishIfCurrent(older, "c1", QString("c1"), now));
        QCOMPARE(WidgetSnapshot::read(publisher.filePath()), s);
        // Written straight to the file, without the publisher knowing. The snapshot refused a
        // moment ago is now accepted, so the guarded publish must read the file each time and not
        // rely on memory.
        WidgetSnapshot::signedOut().write(publisher.filePath());
        QVERIFY(publisher.publishIfCurrent(older, "c1", QString("c1"), now));
        QVERIFY(!publisher.lastSnapshot()); // the guarded write keeps no history
    }
};

VEZARU_TEST_MAIN(TestWidgetSnapshot)
#include "tst_widgetsnapshot.moc"
