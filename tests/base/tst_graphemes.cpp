/*
 * Checks counting, cutting and capitalizing by the characters a reader sees, rather than by UTF-16
 * units or code points. The data functions supply rows, and Qt Test calls the function of the same
 * name once for each row. Many rows hold sequences in which several code points form one
 * character, since a cut inside such a sequence would change what the reader sees.
 */
#include "TestMain.h"
#include "base/Graphemes.h"

#include <QTest>

class TestGraphemes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row: the text, how many characters a reader sees, and the text cut
    // to `keep` characters.
    void countAndCut_data()
    {
        QTest::addColumn<QString>("text");
        // The number columns are qsizetype, so the numbers below are wrapped in that type: Qt Test
        // requires the streamed type to match the column's.
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<qsizetype>("keep");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << QString() << qsizetype(0) << qsizetype(1) << QString();
        QTest::newRow("plain letters") << QStringLiteral("abc") << qsizetype(3) << qsizetype(2) << QStringLiteral("ab");
        QTest::newRow("cut longer than the text")
            << QStringLiteral("ab") << qsizetype(2) << qsizetype(5) << QStringLiteral("ab");
        QTest::newRow("nothing kept") << QStringLiteral("ab") << qsizetype(2) << qsizetype(0) << QString();
        // Regional indicators pair up into flags. The emoji before them must not shift the
        // pairing, so this reads as boy, flag, x: three characters from four code points.
        QTest::newRow("flag after an emoji") << QStringLiteral("\U0001F466\U0001F1EF\U0001F1F5x") << qsizetype(3)
                                             << qsizetype(2) << QStringLiteral("\U0001F466\U0001F1EF\U0001F1F5");
        QTest::newRow("two flags") << QStringLiteral("\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7") << qsizetype(2)
                                   << qsizetype(1) << QStringLiteral("\U0001F1EF\U0001F1F5");
        QTest::newRow("two combining marks")
            << QStringLiteral("e\u0301\u0302a") << qsizetype(2) << qsizetype(1) << QStringLiteral("e\u0301\u0302");
        // Five code points, two of them U+200D, make one character that is eight UTF-16 units
        // long; with x the count is 2.
        QTest::newRow("family joined by ZWJ")
            << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467x") << qsizetype(2) << qsizetype(1)
            << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("ZWJ with a skin tone") << QStringLiteral("\U0001F9D1\U0001F3FD\u200D\U0001F4BB!") << qsizetype(2)
                                              << qsizetype(1) << QStringLiteral("\U0001F9D1\U0001F3FD\u200D\U0001F4BB");
        QTest::newRow("Hebrew with points")
            << QStringLiteral("\u05e9\u05c1\u05b8\u05dc\u05d5\u05b9\u05dd") << qsizetype(4) << qsizetype(2)
            << QStringLiteral("\u05e9\u05c1\u05b8\u05dc");
        QTest::newRow("Arabic with vowel marks")
            << QStringLiteral("\u0645\u064e\u0631\u0652\u062d\u064e\u0628\u064b\u0627") << qsizetype(5) << qsizetype(3)
            << QStringLiteral("\u0645\u064e\u0631\u0652\u062d\u064e");
        // Five jamo form two syllables: the first takes lead, vowel and tail, and the next lead
        // consonant starts another.
        QTest::newRow("Hangul jamo") << QStringLiteral("\u1100\u1161\u11a8\u1100\u1161") << qsizetype(2) << qsizetype(1)
                                     << QStringLiteral("\u1100\u1161\u11a8");
        QTest::newRow("CR LF is one") << QStringLiteral("a\r\nb") << qsizetype(3) << qsizetype(2)
                                      << QStringLiteral("a\r\n");
    }
    // The doubled text must count exactly twice, so a new row's text may not start with something
    // that joins onto its own end, such as a combining mark or a lone regional indicator.
    void countAndCut()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QFETCH(qsizetype, keep);
        QFETCH(QString, kept);
        QCOMPARE(Graphemes::count(text), count);
        QCOMPARE(Graphemes::left(text, keep), kept);
        // The same iterator serves the next text: no state carries over.
        QCOMPARE(Graphemes::count(text + text), 2 * count);
    }

    void capitalizeFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capitalized");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("marks stay on their letter")
            << QStringLiteral("e\u0301\u0302tude") << QStringLiteral("E\u0301\u0302tude");
        QTest::newRow("flag first") << QStringLiteral("\U0001F1EF\U0001F1F5 trip")
                                    << QStringLiteral("\U0001F1EF\U0001F1F5 trip");
        // Uppercase of one character can be longer than the original: two letters in, three out.
        QTest::newRow("sharp s grows") << QStringLiteral("\u00dfa") << QStringLiteral("SSa");
    }
    void capitalizeFirst()
    {
        QFETCH(QString, text);
        QFETCH(QString, capitalized);
        QCOMPARE(Graphemes::capitalizeFirst(text), capitalized);
    }
};

VEZARU_TEST_MAIN(TestGraphemes)
#include "tst_graphemes.moc"
