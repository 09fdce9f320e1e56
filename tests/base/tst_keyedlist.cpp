/*
 * Drives a keyed list model through whole-list replacements and checks both the rows it ends with
 * and the signals it sends on the way. Short word strings are parsed into items and passed to
 * apply, while a log turns each signal into a word that can be compared as text. Qt's model tester
 * is attached before the first fill, so it watches every later change too. Hand-written cases fix
 * the exact signal order, and a seeded random run checks looser bounds over many successive lists.
 */
#include "TestMain.h"
#include "base/KeyedList.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Item
{
    QString key;
    QString text;
    // Compares key and text, so comparing whole lists also catches a row that has the right key
    // but stale text.
    bool operator==(const Item &) const = default;
};

class Items : public KeyedList<Item>
{
public:
    enum Role { KeyRole = Qt::UserRole + 1, TextRole };
    QHash<int, QByteArray> roleNames() const override { return {{KeyRole, "key"}, {TextRole, "text"}}; }

protected:
    QString keyOf(const Item &item) const override { return item.key; }
    QVariant roleData(const Item &item, int role) const override
    {
        return role == KeyRole ? QVariant(item.key) : role == TextRole ? QVariant(item.text) : QVariant();
    }
};

// "a b:2 c" -> keys a, b, c with texts "1", "2", "1".
QList<Item> parse(const QString &words)
{
    QList<Item> items;
    // Skipping empty parts makes "" an empty list instead of one item with an empty key; the
    // "first fill" and "emptied" cases depend on it.
    for (const QString &word : words.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u':');
        items.append({parts.first(), parts.value(1, QStringLiteral("1"))});
    }
    return items;
}

// Every structural signal the model sends, in order, as short words.
class SignalLog
{
public:
    // The lambdas capture this and have no context object, so the connections last as long as the
    // model. The log must stay alive at the same address while the model can still emit.
    explicit SignalLog(Items &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int first, int last) {
            lines << QStringLiteral("insert %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex &, int first, int last) {
            lines << QStringLiteral("remove %1-%2").arg(first).arg(last);
        });
        // Qt gives the target as the row before which the moved one lands, counted before the
        // move: sending row 0 to the end of four rows logs "move 0>4", not "move 0>3".
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int to) {
                             lines << QStringLiteral("move %1>%2").arg(first).arg(to);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &top, const QModelIndex &bottom) {
                             lines << QStringLiteral("change %1-%2").arg(top.row()).arg(bottom.row());
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { lines << QStringLiteral("reset"); });
        QObject::connect(&model, &KeyedListModel::countChanged, [this] { lines << QStringLiteral("count"); });
    }
    QStringList lines;
};

} // namespace

class TestKeyedList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aNewListArrivesAsTheFewestRowChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("changes"); // '|' between signals
        QTest::newRow("same list") << "a b c"
                                   << "a b c"
                                   << "";
        QTest::newRow("first fill") << ""
                                    << "a b"
                                    << "insert 0-1|count";
        QTest::newRow("emptied") << "a b c"
                                 << ""
                                 << "remove 0-2|count";
        // Removing b leaves a c d, so e goes in at row 3. The size is 4 before and after, hence no
        // "count".
        QTest::newRow("one added, one gone") << "a b c d"
                                             << "a c d e"
                                             << "remove 1-1|insert 3-3";
        // The later run goes first, so removing row 4 does not shift rows 1-2.
        QTest::newRow("gone in two runs") << "a b c d e"
                                          << "a d"
                                          << "remove 4-4|remove 1-2|count";
        QTest::newRow("one changed") << "a b c"
                                     << "a b:2 c"
                                     << "change 1-1";
        QTest::newRow("first to last") << "a b c d"
                                       << "b c d a"
                                       << "move 0>4";
        QTest::newRow("last to first") << "a b c d"
                                       << "d a b c"
                                       << "move 3>0";
        // The second move uses row numbers left by the first: 3>0 gives d a b c, where a is now
        // row 1, and 1>4 gives d b c a.
        QTest::newRow("swap ends") << "a b c d"
                                   << "d b c a"
                                   << "move 3>0|move 1>4";
        // The change is reported at the row's new place, after the move.
        QTest::newRow("moved and changed") << "a b c"
                                           << "c:2 a b"
                                           << "move 2>0|change 0-0";
        QTest::newRow("all new") << "a b"
                                 << "x y"
                                 << "remove 0-1|insert 0-1";
        // The first a wins and keeps its text "1", so a:2 causes neither a change nor a row.
        QTest::newRow("later duplicate dropped") << "a"
                                                 << "a b a:2"
                                                 << "insert 1-1|count";
    }
    void aNewListArrivesAsTheFewestRowChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, changes);
        Items model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.apply(parse(before));
        // Connected only after the first apply, so the signals of filling the model stay out of
        // the comparison.
        SignalLog log(model);
        model.apply(parse(after));
        // A failure reported by the tester does not leave this function by itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(log.lines.join(u'|'), changes);
        QList<Item> expected = parse(after);
        if (QTest::currentDataTag() == QLatin1String("later duplicate dropped"))
            expected.removeLast();
        QCOMPARE(model.rows(), expected);
    }

    void rowsAreFoundByKeyAndReadByRoleName()
    {
        Items model;
        model.apply(parse("a b:2 c"));
        QCOMPARE(model.indexOf(QStringLiteral("b")), 1);
        QCOMPARE(model.indexOf(QStringLiteral("z")), -1);
        QCOMPARE(
            model.get(1),
            (QVariantMap{{QStringLiteral("key"), QStringLiteral("b")}, {QStringLiteral("text"), QStringLiteral("2")}}));
        QVERIFY(model.get(3).isEmpty());
        QVERIFY(model.get(-1).isEmpty());
    }

    // Random changes of a list: every one leaves exactly the new list behind,
    // keeps the tester content, never resets and moves no more rows than left
    // their order.
    void anyChangeEndsAtTheNewList()
    {
        // A fixed seed repeats the same sequence on each run, so a failing round can be
        // reproduced.
        QRandomGenerator random(23);
        Items model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        SignalLog log(model);
        QList<Item> current;
        for (int round = 0; round < 300; ++round) {
            QList<Item> next;
            for (const Item &item : std::as_const(current))
                if (random.bounded(5) != 0)
                    next.append({item.key, random.bounded(6) == 0 ? QString::number(round) : item.text});
            // The + 1 lets an item land after the last row, and also keeps the bound above zero
            // for an empty list. Round and counter make each key new, so next never holds
            // duplicates and can be compared with the rows directly.
            for (int added = random.bounded(4); added > 0; --added)
                next.insert(random.bounded(int(next.size()) + 1), {QStringLiteral("k%1_%2").arg(round).arg(added), {}});
            for (int moves = random.bounded(3); moves > 0 && next.size() > 1; --moves)
                next.move(random.bounded(int(next.size())), random.bounded(int(next.size())));
            log.lines.clear();
            model.apply(next);
            QVERIFY(!QTest::currentTestFailed());
            QCOMPARE(model.rows(), next);
            QVERIFY(!log.lines.contains(QStringLiteral("reset")));
            // At most two items were moved by hand, and drops and inserts leave the others in
            // their relative order, so two row moves are enough.
            QVERIFY(log.lines.filter(QRegularExpression(QStringLiteral("^move "))).size() <= 2);
            current = next;
        }
    }
};

VEZARU_TEST_MAIN(TestKeyedList)
#include "tst_keyedlist.moc"
