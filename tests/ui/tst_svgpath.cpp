// Reading face outlines from SVG path data: tokens, each command, arcs that
// end exactly on their end point, and text that stops the reading.
#include "Faces/SVGPath.h"
#include "TestMain.h"

#include <cmath>
#include <limits>

using Seg = SVGSegment;
using Segs = QList<SVGSegment>;
// Qt Test stores data columns by metatype, so the types given to addColumn() and QFETCH below are
// declared to it here.
Q_DECLARE_METATYPE(Segs)
Q_DECLARE_METATYPE(Point2)

namespace {

// Writes segments in a path-like form for failure messages, such as "M(0,0) L(10,0)". Numbers
// print with six significant digits, so two lists that differ by less can look the same in a
// message.
QString describe(const Segs &segments)
{
    QStringList out;
    for (const Seg &s : segments) {
        switch (s.kind) {
        case Seg::Kind::move:
            out << QStringLiteral("M(%1,%2)").arg(s.to.x).arg(s.to.y);
            break;
        case Seg::Kind::line:
            out << QStringLiteral("L(%1,%2)").arg(s.to.x).arg(s.to.y);
            break;
        case Seg::Kind::cubic:
            out << QStringLiteral("C(%1,%2 %3,%4 %5,%6)")
                       .arg(s.c1.x)
                       .arg(s.c1.y)
                       .arg(s.c2.x)
                       .arg(s.c2.y)
                       .arg(s.to.x)
                       .arg(s.to.y);
            break;
        case Seg::Kind::close:
            out << QStringLiteral("Z");
            break;
        }
    }
    return out.join(u' ');
}

// The tolerance applies to each axis on its own, not to the distance between the points. A NaN
// coordinate is never near anything, because comparisons with NaN are false.
bool near(Point2 a, Point2 b, double tolerance = 1e-3)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

} // namespace

// The tests call the reader's functions directly and share no state. A slot with a _data partner
// runs once for each of its rows.
class TestSVGPath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tokensSplitNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("numbers");
        QTest::newRow("minus starts a number") << "10-20" << QList<double>{10, -20};
        // A minus sign after a digit starts a new number, but one straight after the "e" belongs
        // to the exponent. The text therefore splits into 1e2 and -3e-1.
        QTest::newRow("exponents and their signs") << "1e2-3e-1" << QList<double>{100, -0.3};
        QTest::newRow("second point starts a number") << "1.5.5" << QList<double>{1.5, 0.5};
        QTest::newRow("trailing and leading points") << "5. .5" << QList<double>{5, 0.5};
        QTest::newRow("separators and plus signs") << "1 ,, +2\n\t3" << QList<double>{1, 2, 3};
        // "-", ".", "1e" and "1e-" never become complete numbers. Each is dropped without ending
        // the reading, so the 7 after them still arrives.
        QTest::newRow("unreadable buffers are dropped") << "- . 1e 1e- 7" << QList<double>{7};
        QTest::newRow("capital exponent") << "2E3" << QList<double>{2000};
        // The character between the digits is a middle dot. As it is neither a letter nor part of
        // a number it only separates, unlike the accented letter in the next test, which becomes a
        // command.
        QTest::newRow("non-ASCII digits separate") << QStringLiteral("1\u00B72") << QList<double>{1, 2};
    }
    void tokensSplitNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QList<double>, numbers);
        QList<SVGPath::Token> expected;
        for (double n : numbers)
            expected << SVGPath::Token::ofNumber(n);
        QCOMPARE(SVGPath::tokens(text), expected);
    }

    void lettersAreCommandsExceptExponents()
    {
        using T = SVGPath::Token;
        // The "e" in 2e3 stays inside its number because it follows a digit. Any other letter
        // becomes a command token here, even one the parser does not support; refusing it is left
        // to parse().
        const QList<T> expected{T::ofCommand(u'M'), T::ofNumber(1),     T::ofCommand(u'L'),
                                T::ofNumber(2e3),   T::ofCommand(u'z'), T::ofCommand(QChar(0x00E9))};
        QCOMPARE(SVGPath::tokens(QStringLiteral("M1L2e3z\u00E9")), expected);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Segs>("expected");
        const auto M = [](double x, double y) { return Seg::move({x, y}); };
        const auto L = [](double x, double y) { return Seg::line({x, y}); };
        const auto Z = Seg::close();
        // Only the first pair after M is a move; further pairs without a letter are lines.
        QTest::newRow("move then implicit lines") << "M1 2 3 4 5 6" << Segs{M(1, 2), L(3, 4), L(5, 6)};
        QTest::newRow("numbers before any command") << "10 20 30 40" << Segs{M(10, 20), L(30, 40)};
        QTest::newRow("attached minus") << "M10-20" << Segs{M(10, -20)};
        // C takes six numbers at a time, so twelve numbers after one letter make two curves.
        QTest::newRow("cubic") << "M0 0 C1 2 3 4 5 6 7 8 9 10 11 12"
                               << Segs{M(0, 0), Seg::cubic({1, 2}, {3, 4}, {5, 6}),
                                       Seg::cubic({7, 8}, {9, 10}, {11, 12})};
        // Each cubic control point lies two thirds of the way from an end point to the quadratic's
        // control point (10,0). From (0,0) that is (20/3, 0), and from (10,10) it is (10, 10/3).
        QTest::newRow("quadratic becomes a cubic")
            << "M 0 0 Q 10 0 10 10" << Segs{M(0, 0), Seg::cubic({20.0 / 3, 0}, {10, 10.0 / 3}, {10, 10})};
        QTest::newRow("close returns to the subpath start") << "M5 5 L9 9 Z L1 1" << Segs{M(5, 5), L(9, 9), Z, L(1, 1)};
        QTest::newRow("zero-length lines stay") << "M50 4 L50 4" << Segs{M(50, 4), L(50, 4)};
        // No ellipse can be drawn with a zero radius, so the arc is replaced by a straight line to
        // its end point.
        QTest::newRow("arc with a zero radius is a line") << "M0 0 A0 5 0 0 1 10 0" << Segs{M(0, 0), L(10, 0)};
        QTest::newRow("arc to its own start adds nothing, reading goes on")
            << "M3 3 A5 5 0 0 1 3 3 L1 1" << Segs{M(3, 3), L(1, 1)};
        QTest::newRow("second move after close") << "M0 0 Z M 1 1" << Segs{M(0, 0), Z, M(1, 1)};
        // Errors end the reading with what was made before them.
        QTest::newRow("unfinished line dropped") << "M 10 20 30" << Segs{M(10, 20)};
        // Lower-case letters are not read as relative commands. They end the reading, so this text
        // gives no segment at all.
        QTest::newRow("lower-case command") << "m 1 2" << Segs{};
        QTest::newRow("lower-case after a move") << "M 0 0 h 10" << Segs{M(0, 0)};
        QTest::newRow("command where a number belongs") << "M 0 0 L L 1 1" << Segs{M(0, 0)};
        // Close takes no numbers, so unlike after M or L a number here has no command to repeat.
        QTest::newRow("number right after close") << "M0 0 Z 5" << Segs{M(0, 0), Z};
        QTest::newRow("unsupported letters") << "M0 0 H 4 V 5" << Segs{M(0, 0)};
        QTest::newRow("empty text") << "" << Segs{};
        // 1e999 is beyond the range of a double. The line holding it is dropped, and the valid L3
        // 3 after it is not read either.
        QTest::newRow("overflowing number stops the reading") << "M1 1 L1e999 2 L3 3" << Segs{M(1, 1)};
        // Dividing the distance by the radius gives about 1e600, far above the largest double of
        // about 1.8e308. The arc must add nothing, and neither may the line after it.
        QTest::newRow("overflowing arc stops the reading")
            << "M0 0 L1 1 A1e-300 1e-300 0 1 1 1e300 1e300 L2 2" << Segs{M(0, 0), L(1, 1)};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(Segs, expected);
        const Segs got = SVGPath::parse(text);
        const auto same = [](const Seg &a, const Seg &b) {
            return a.kind == b.kind && near(a.to, b.to, 1e-9) && near(a.c1, b.c1, 1e-9) && near(a.c2, b.c2, 1e-9);
        };
        // std::equal with both end iterators also compares the lengths, so a missing or extra
        // segment fails as well.
        QVERIFY2(std::equal(got.begin(), got.end(), expected.begin(), expected.end(), same),
                 qPrintable(describe(got) + QStringLiteral(" != ") + describe(expected)));
    }

    void catalogueCircleEndsExactly()
    {
        // Two half circles of radius 47 around (50,50). Each is cut into two quarter turns, so the
        // list holds one move, four curves and one close: six segments.
        const Segs got = SVGPath::parse(QStringLiteral("M50 3 A47 47 0 1 1 50 97 A47 47 0 1 1 50 3 Z"));
        QCOMPARE(got.size(), 6);
        QCOMPARE(got[0], Seg::move({50, 3}));
        QCOMPARE(got[5], Seg::close());
        // The ends of the quarter turns are 47 away from the centre: right, bottom, left and top,
        // with y growing downwards.
        const Point2 through[] = {{97, 50}, {50, 97}, {3, 50}, {50, 3}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(got[1 + i].kind, Seg::Kind::cubic);
            QVERIFY2(near(got[1 + i].to, through[i]), qPrintable(describe(got)));
        }
        // Each arc ends exactly on its written end point, not a computed one.
        QCOMPARE(got[2].to, (Point2{50, 97}));
        QCOMPARE(got[4].to, (Point2{50, 3}));
        // A quarter circle's control points lie about 0.5523 of the radius from its ends. 47 *
        // 0.5523 is 25.957, which gives x = 50 + 25.957 here and y = 50 - 25.957 on the next line.
        QVERIFY(near(got[1].c1, {75.957, 3}));
        QVERIFY(near(got[1].c2, {97, 24.043}));
    }

    void arcsSplitIntoQuarterTurns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<Point2>("firstEnd");
        QTest::addColumn<Point2>("lastEnd");
        // The ends are 20 apart with a radius of 10, so the centre is (10,0) and the first quarter
        // ends at (10,-10). The next row flips the sweep flag and goes through (10,10) instead.
        QTest::newRow("half circle, sweep towards negative y")
            << "M 0 0 A 10 10 0 0 1 20 0" << 2 << Point2{10, -10} << Point2{20, 0};
        QTest::newRow("half circle, other sweep") << "M 0 0 A 10 10 0 0 0 20 0" << 2 << Point2{10, 10} << Point2{20, 0};
        // Rounding can put the computed angle a hair above 90 degrees. That must not add a second,
        // almost empty piece.
        QTest::newRow("exact quarter turn stays one piece")
            << "M 10 0 A 10 10 0 0 1 0 10" << 1 << Point2{0, 10} << Point2{0, 10};
        // A radius of 1 cannot span 20 units, so it grows to 10 and the result equals the first
        // row.
        QTest::newRow("radius too small is scaled up")
            << "M 0 0 A 1 1 0 0 1 20 0" << 2 << Point2{10, -10} << Point2{20, 0};
        QTest::newRow("any non-zero flag counts")
            << "M 0 0 A 10 10 0 0 7 20 0" << 2 << Point2{10, -10} << Point2{20, 0};
    }
    void arcsSplitIntoQuarterTurns()
    {
        QFETCH(QString, text);
        QFETCH(int, pieces);
        QFETCH(Point2, firstEnd);
        QFETCH(Point2, lastEnd);
        const Segs got = SVGPath::parse(text);
        // The move at index 0 comes before the curves, hence the extra one and the loop that
        // starts at 1.
        QCOMPARE(got.size(), 1 + pieces);
        for (int i = 1; i <= pieces; ++i)
            QCOMPARE(got[i].kind, Seg::Kind::cubic);
        if (pieces < 4)
            QVERIFY2(near(got[1].to, firstEnd), qPrintable(describe(got)));
        QCOMPARE(got.last().to, lastEnd); // exact
    }

    void nonFiniteAndHugeInputEndsQuickly()
    {
        // Nothing here may loop or convert a non-finite value to an integer
        // (the sanitizer build traps such a conversion).
        const QString texts[] = {
            QStringLiteral("M0 0 A1e308 1e-308 0 1 1 1e308 1e308"),
            QStringLiteral("M0 0 A1e-320 1e-320 45 1 0 1e300 -1e300"),
            QStringLiteral("M1e308 1e308 A1e308 1e308 1e308 1 1 -1e308 -1e308 Z"),
            QStringLiteral("M0 0 A5 5 1e308 0 1 3 4"),
            QStringLiteral("M0 0 Q1e308 1e308 -1e308 -1e308"),
            QString(100000, u'9'),
            QStringLiteral("M") + QString(2000, u'.') + QStringLiteral("1"),
        };
        // No segment list is expected for these texts. The call has to return, and whatever it
        // returns must be finite; an empty result passes.
        for (const QString &text : texts) {
            const Segs got = SVGPath::parse(text);
            // The failure message is cut to 60 characters because one of the texts is 100000
            // characters long.
            for (const Seg &s : got)
                QVERIFY2(std::isfinite(s.to.x) && std::isfinite(s.to.y) && std::isfinite(s.c1.x)
                             && std::isfinite(s.c2.y),
                         qPrintable(text.left(60)));
        }
    }
};

VEZARU_TEST_GUI_MAIN(TestSVGPath)
#include "tst_svgpath.moc"
