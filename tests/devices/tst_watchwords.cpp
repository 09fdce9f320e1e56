/*
 * Checks how WatchWords::lines turns thread rows into the lines a watch shows and speaks, and how
 * WatchFeel values compare. Small builders make the rows, and a fixed Berlin clock keeps the
 * expected times independent of the machine. The table tests take their cases from the slot with
 * the same name plus _data, and Qt Test runs the test slot once per case. Together the cases pin a
 * fixed order of work: tagged rows are dropped first, then the last rows are counted off, then
 * each text is cleaned and cut.
 */
#include "TestMain.h"
#include "base/ClientClock.h"
#include "conversation/ThreadRow.h"
#include "devices/WatchFeel.h"
#include "devices/WatchWords.h"

#include <QSet>
#include <QTest>

namespace {
// The timestamp is the same for every row, so line() can compare it with a constant. Attachments
// differ only by name.
ThreadRow row(const QString &dir, const QString &text, const QStringList &files = {})
{
    ThreadRow r;
    r.dir = dir;
    r.text = text;
    r.ts = QStringLiteral("2025-03-07T08:30:00Z");
    for (const QString &name : files)
        r.attachments.append(ThreadAttachment::make(name, QStringLiteral("file"), QString(), 10));
    return r;
}

QList<ThreadRow> outRows(const QStringList &texts)
{
    QList<ThreadRow> rows;
    for (const QString &text : texts)
        rows.append(row(QStringLiteral("out"), text));
    return rows;
}

// Looks through the runs for a mark or a link. Text without either gives false however many runs
// it is split into, and so does text with no runs at all.
bool styled(const ChatText &text)
{
    for (const ChatRun &run : text.runs) {
        if (run.strong || run.emphasis || run.code || run.strike || !run.link.isEmpty())
            return true;
    }
    return false;
}

// Berlin is UTC+1 on 7 March 2025.
ClientClock berlin()
{
    return ClientClock(QTimeZone("Europe/Berlin"));
}
} // namespace

class TestWatchWords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One row made into a line, as the newest line or an older one.
    void line_data()
    {
        // The values streamed into each case follow the order of these columns, and the names and
        // types must match the QFETCH calls in line().
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("newest");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<bool>("clipped");
        QTest::addColumn<bool>("fromClient");
        QTest::addColumn<bool>("isStyled");

        const QStringList file{QStringLiteral("a.pdf")};
        const QStringList none;
        const QString words = QStringLiteral("word ").repeated(60).trimmed(); // 299 characters
        // Forty words of five characters reach 200, the limit for older lines. The trailing space
        // goes before the dots are added, so the result is 199 + 3 = 202 characters long.
        const QString cutWords = QStringLiteral("word ").repeated(40).chopped(1) + QStringLiteral("...");
        const QString marked = QStringLiteral("**ab** ") + QString(195, u'x'); // 202 typed, 198 shown

        // For the person the files follow the text on a line of their own, even when there is
        // text.
        QTest::newRow("person, text and file") << "in"
                                               << "see this" << file << true << "see this\nSent: a.pdf"
                                               << "see this\nSent: a.pdf" << false << true << false;
        QTest::newRow("assistant, text and file: text only") << "out"
                                                             << "see this" << file << true << "see this"
                                                             << "see this" << false << false << false;
        // Blank text makes the assistant's file show, yet the three spaces stay in front of the
        // added line instead of being trimmed.
        QTest::newRow("assistant, blank text and file") << "out"
                                                        << "   " << file << true << "   \nAttached: a.pdf"
                                                        << "   \nAttached: a.pdf" << false << false << false;
        QTest::newRow("assistant, line breaks only and file") << "out"
                                                              << "\n"
                                                              << file << true << "\n\nAttached: a.pdf"
                                                              << "\n\nAttached: a.pdf" << false << false << false;
        // With empty text there is nothing to separate, so no line break comes before the file
        // note.
        QTest::newRow("person, file only") << "in"
                                           << "" << file << true << "Sent: a.pdf"
                                           << "Sent: a.pdf" << false << true << false;
        // A row with neither text nor files still yields a line, an empty one, so lines and rows
        // keep matching in number.
        QTest::newRow("assistant, nothing") << "out"
                                            << "" << none << true << ""
                                            << "" << false << false << false;
        QTest::newRow("person, marks stay") << "in"
                                            << "**bold** _x_" << none << true << "**bold** _x_"
                                            << "**bold** _x_" << false << true << false;
        // The text field keeps the typed marks. Only spoken and display lose them, and display
        // carries the bold as a styled run.
        QTest::newRow("assistant, marks styled") << "out"
                                                 << "**bold** move" << none << true << "**bold** move"
                                                 << "bold move" << false << false << true;
        QTest::newRow("only exactly \"in\" is the person") << "IN"
                                                           << "**bold** move" << none << true << "**bold** move"
                                                           << "bold move" << false << false << true;
        // 08:30 UTC is 9:30 AM in Berlin, and the dash with its spaces becomes a comma. Unlike
        // marks and cuts, this cleaning also shows in the text field.
        QTest::newRow("assistant, times and dashes cleaned")
            << "out" << u"Meet at 2025-03-07T08:30:00Z \u2014 bring notes"_qs << none << true
            << "Meet at Fri, Mar 7, 9:30 AM, bring notes"
            << "Meet at Fri, Mar 7, 9:30 AM, bring notes" << false << false << false;
        QTest::newRow("person, times left as typed")
            << "in"
            << "at 2025-03-07T08:30:00Z" << none << true << "at 2025-03-07T08:30:00Z"
            << "at 2025-03-07T08:30:00Z" << false << true << false;
        // Only the spoken form is cut. The text field keeps all 299 characters.
        QTest::newRow("long assistant line, older: cut")
            << "out" << words << none << false << words << cutWords << true << false << false;
        QTest::newRow("long assistant line, newest: whole")
            << "out" << words << none << true << words << words << false << false << false;
        QTest::newRow("long person line, older: cut")
            << "in" << words << none << false << words << cutWords << true << true << false;
        // The limit is inclusive: 200 characters pass whole and without dots.
        QTest::newRow("exactly at the older limit")
            << "out" << QString(200, u'y') << none << false << QString(200, u'y') << QString(200, u'y') << false
            << false << false;
        // The length is measured after the marks are gone: 202 typed characters would be over 200,
        // the 198 shown are not.
        QTest::newRow("marks do not count towards the limit")
            << "out" << marked << none << false << marked << QStringLiteral("ab ") + QString(195, u'x') << false
            << false << true;
    }
    void line()
    {
        QFETCH(QString, dir);
        QFETCH(QString, raw);
        QFETCH(QStringList, files);
        QFETCH(bool, newest);
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        QFETCH(bool, clipped);
        QFETCH(bool, fromClient);
        QFETCH(bool, isStyled);

        // A row put after the tested one makes the tested one older, which switches it to the
        // short limit. It stays first in the list either way.
        QList<ThreadRow> rows{row(dir, raw, files)};
        if (!newest)
            rows.append(row(QStringLiteral("out"), QStringLiteral("after")));
        const auto lines = WatchWords::lines(rows, QStringLiteral("sys"), 10, berlin());
        // Neither the count of 10 nor the tag removes a row here. A mismatch ends the test before
        // first() is called on a list that may be empty.
        QCOMPARE(lines.size(), rows.size());
        const WatchWords::Line &line = lines.first();
        QCOMPARE(line.text, text);
        QCOMPARE(line.spoken, spoken);
        // Display and spoken must be cut at the same place, so what is read aloud matches what is
        // on screen.
        QCOMPARE(line.display.plain(), spoken);
        QCOMPARE(line.clipped, clipped);
        QCOMPARE(line.fromClient, fromClient);
        QCOMPARE(styled(line.display), isStyled);
        QCOMPARE(line.ts, QStringLiteral("2025-03-07T08:30:00Z"));
    }

    // Which rows become lines, and in what order.
    void selection_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("shown");

        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("r%1").arg(i);
        // With the tag "sys" only the first entry is dropped: the brackets, the case and the space
        // after them all have to match.
        const QStringList tagged{"[sys] hidden", "[sys]glued", "[SYS] caps", "plain", "[other] kept"};

        // The last rows are taken, but they stay in thread order, oldest first.
        QTest::newRow("last three of ten") << ten << "" << 3 << QStringList{"r7", "r8", "r9"};
        QTest::newRow("count above the rows") << ten.mid(0, 2) << "" << 5 << QStringList{"r0", "r1"};
        QTest::newRow("count zero") << ten << "" << 0 << QStringList{};
        QTest::newRow("count negative") << ten << "" << -1 << QStringList{};
        QTest::newRow("no rows") << QStringList{} << "sys" << 3 << QStringList{};
        QTest::newRow("tagged rows dropped")
            << tagged << "sys" << 10 << QStringList{"[sys]glued", "[SYS] caps", "plain", "[other] kept"};
        QTest::newRow("empty tag drops nothing") << tagged << "" << 10 << tagged;
        // Counting first would pick c and d and then drop both, leaving nothing. Dropping first
        // leaves a and b.
        QTest::newRow("dropped before counting")
            << QStringList{"a", "b", "[sys] c", "[sys] d"} << "sys" << 2 << QStringList{"a", "b"};
        QTest::newRow("every row tagged") << QStringList{"[sys] a", "[sys] b"} << "sys" << 2 << QStringList{};
    }
    void selection()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, tag);
        QFETCH(int, count);
        QFETCH(QStringList, shown);

        QStringList got;
        for (const WatchWords::Line &line : WatchWords::lines(outRows(texts), tag, count, berlin()))
            got << line.text;
        QCOMPARE(got, shown);
    }

    // The newest kept row gets the long limit, even when rows after it were dropped.
    void newestKeptRowGetsTheLongLimit()
    {
        const QString longText = QStringLiteral("word ").repeated(60).trimmed();
        // The tagged note is the last row but is dropped, so the second long text becomes the
        // newest line and stays whole, while the first is cut.
        const auto lines = WatchWords::lines(outRows({longText, longText, QStringLiteral("[sys] note")}),
                                             QStringLiteral("sys"), 5, berlin());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].clipped);
        QVERIFY(lines[0].spoken.endsWith(QStringLiteral("...")));
        QVERIFY(!lines[1].clipped);
        QCOMPARE(lines[1].spoken, longText);
    }

    // Builds the same lines twice from the same rows, so equality and hash have to come from the
    // content and not from the object.
    void linesCompareAndHashByValue()
    {
        const auto rows = outRows({QStringLiteral("**a**"), QStringLiteral("b")});
        const auto first = WatchWords::lines(rows, QString(), 2, berlin());
        const auto again = WatchWords::lines(rows, QString(), 2, berlin());
        QCOMPARE(first, again);
        QCOMPARE(qHash(first[0]), qHash(again[0]));
        QVERIFY(first[0] != first[1]);
        // Two of the three entries are equal and collapse into one. The outer parentheses keep the
        // commas in the braces from splitting the macro's arguments.
        QCOMPARE((QSet<WatchWords::Line>{first[0], again[0], first[1]}).size(), 2);
    }

    void feels_data()
    {
        QTest::addColumn<QString>("wordA"); // "" for none
        QTest::addColumn<int>("nA");
        QTest::addColumn<QString>("wordB");
        QTest::addColumn<int>("nB");
        QTest::addColumn<bool>("equal");
        // The count matters even when neither side has a word, as the next case shows with 2
        // against 3.
        QTest::newRow("both none, same count") << "" << 2 << "" << 2 << true;
        QTest::newRow("both none, other count") << "" << 2 << "" << 3 << false;
        QTest::newRow("same word, same count") << "pulse" << 1 << "pulse" << 1 << true;
        QTest::newRow("same word, other count") << "pulse" << 1 << "pulse" << 2 << false;
        QTest::newRow("other word") << "pulse" << 1 << "stamp" << 1 << false;
        // Both counts are 0, so the word alone has to make the two differ.
        QTest::newRow("word against none") << "press" << 0 << "" << 0 << false;
    }
    void feels()
    {
        QFETCH(QString, wordA);
        QFETCH(int, nA);
        QFETCH(QString, wordB);
        QFETCH(int, nB);
        QFETCH(bool, equal);
        const WatchFeel a{HapticWord::fromRaw(wordA), nA};
        const WatchFeel b{HapticWord::fromRaw(wordB), nB};
        // Compared in both directions, so equality has to be symmetric.
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
    }
};

// The Q_OBJECT class lives in this .cpp file, so its moc output has to be included here, after the
// class definition.
VEZARU_TEST_MAIN(TestWatchWords)
#include "tst_watchwords.moc"
