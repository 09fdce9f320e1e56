/*
 * Checks how the direction of a text is chosen, with one string per table row. isRightToLeft_data
 * fills in the texts and expected answers, and QTest then runs isRightToLeft once for each row.
 * The first character that decides wins: one from a right-to-left block gives true and another
 * alphabetic character gives false, while ASCII digits, punctuation, spaces and emoji are passed
 * over. A text where nothing decides counts as left-to-right.
 */
#include "TestMain.h"
#include "base/TextDirection.h"

#include <QTest>

class TestTextDirection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isRightToLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("digits and punctuation") << QStringLiteral("12, 34 - (56)!") << false;
        QTest::newRow("digits then Hebrew") << QStringLiteral("12 \u05e9\u05dc\u05d5\u05dd") << true;
        QTest::newRow("Latin then Arabic") << QStringLiteral("Hi \u0645\u0631\u062d\u0628\u0627") << false;
        QTest::newRow("emoji then Arabic") << QStringLiteral("\U0001F600 \u0645\u0631\u062d\u0628\u0627") << true;
        QTest::newRow("emoji then Latin") << QStringLiteral("\U0001F600 hi") << false;
        // Lying inside a block is enough to decide, so a digit or a combining point there counts
        // although it is no letter.
        QTest::newRow("Arabic-Indic digit decides") << QStringLiteral("\u0661") << true;
        QTest::newRow("Hebrew point decides") << QStringLiteral("\u05b0abc") << true;
        QTest::newRow("lower bound") << QStringLiteral("\u0590") << true;
        QTest::newRow("upper bound of first block") << QStringLiteral("\u08ff") << true;
        QTest::newRow("below the first block") << QStringLiteral("\u058f") << false;
        QTest::newRow("presentation forms A start") << QStringLiteral("\ufb1d") << true;
        QTest::newRow("presentation forms A end") << QStringLiteral("\ufdff") << true;
        QTest::newRow("presentation forms B start") << QStringLiteral("\ufe70") << true;
        QTest::newRow("presentation forms B end") << QStringLiteral("\ufeff") << true;
        QTest::newRow("Greek letter") << QStringLiteral("\u03b1 \u05e9") << false;
        QTest::newRow("CJK letter") << QStringLiteral("\u4e2d \u05e9") << false;
        // Alphabetic but not a letter: Roman numeral, and a letter outside the BMP.
        QTest::newRow("Roman numeral is alphabetic") << QStringLiteral("\u2160 \u05e9") << false;
        // This letter takes two UTF-16 units, so it decides only when the pair is read as one code
        // point.
        QTest::newRow("Gothic letter") << QStringLiteral("\U00010330 \u05e9") << false;
        QTest::newRow("lone surrogate decides nothing") << QString(QChar(0xd800)) + QStringLiteral("\u05e9") << true;
    }
    void isRightToLeft()
    {
        QFETCH(QString, text);
        QFETCH(bool, rtl);
        QCOMPARE(TextDirection::isRightToLeft(text), rtl);
    }
};

VEZARU_TEST_MAIN(TestTextDirection)
#include "tst_textdirection.moc"
