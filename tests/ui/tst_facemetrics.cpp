// The face catalogue, the shared face metrics, the compact face's style and
// the meet timeline: plain tables.
#include "Faces/CompactFaceStyle.h"
#include "Faces/FaceMetrics.h"
#include "Faces/FacePainter.h"
#include "Faces/HelperShapeLook.h"
#include "Faces/MeetTimeline.h"
#include "TestMain.h"

#include <QSet>

#include <cmath>
#include <limits>

// QTest stores a data column's values in QVariant, so the enum has to be a known metatype before
// addColumn and QFETCH can carry a HelperShape.
Q_DECLARE_METATYPE(HelperShape)

class TestFaceMetrics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Equal counts together with no repeated shape give one row per shape. The order loop starts
    // at row 1 and reads index i - 1, because the circle leads the rows but not the list from
    // all(); the last entry of all() is therefore not compared there.
    void catalogueHasOneRowPerShape()
    {
        const auto &rows = HelperShapes::looks();
        QCOMPARE(rows.size(), HelperShapes::all().size());
        QCOMPARE(rows.front().shape, HelperShape::circle);
        QSet<HelperShape> seen;
        for (const HelperShapeLook &row : rows) {
            QVERIFY(!seen.contains(row.shape));
            seen.insert(row.shape);
            // Looking a shape up has to give back the very row it came from, so look() and looks()
            // cannot drift apart.
            QCOMPARE(HelperShapes::look(row.shape), row);
            // Eyes sit symmetrically about the middle, so both are always drawn.
            QCOMPARE(row.eyeLeft.x + row.eyeRight.x, 100.0);
            QCOMPARE(row.eyeLeft.y, row.eyeRight.y);
            // Two eyes that both stood at x = 50 would also add up to 100, so the sum alone does
            // not prove that there are two of them.
            QVERIFY(row.eyeLeft.x != row.eyeRight.x);
            // Every outline reads to its end: it starts with a move and ends closed.
            const QList<SVGSegment> &segments = HelperShapes::segments(row.shape);
            QCOMPARE(segments.front().kind, SVGSegment::Kind::move);
            QCOMPARE(segments.back().kind, SVGSegment::Kind::close);
        }
        // Rows after the circle follow the shapes' own order.
        for (qsizetype i = 1; i < rows.size(); ++i)
            QCOMPARE(rows[i].shape, HelperShapes::all()[i - 1]);
        QCOMPARE(HelperShapes::look(HelperShape::circle).colour, QStringLiteral("#172321"));
        // A value outside the enum, such as 99 cast from a number, gets the pebble's row instead
        // of failing. Unknown text takes the same fallback through fromRawOrPebble.
        QCOMPARE(HelperShapes::look(HelperShape(99)).shape, HelperShape::pebble);
        QCOMPARE(HelperShapes::fromRawOrPebble(QStringLiteral("no-such-shape")), HelperShape::pebble);
    }

    // The counts include the opening move and the closing segment that the catalogue test asks
    // for, so the circle's 6 leaves four segments in between. They pin how an outline is broken
    // up, not where its points lie.
    void outlineSegmentCounts_data()
    {
        QTest::addColumn<HelperShape>("shape");
        QTest::addColumn<int>("count");
        QTest::newRow("circle") << HelperShape::circle << 6;
        QTest::newRow("tall capsule keeps its zero-length lines") << HelperShape::tallCapsule << 10;
        QTest::newRow("soft octagon") << HelperShape::softOctagon << 18;
        QTest::newRow("soft diamond corners take two pieces") << HelperShape::softDiamond << 14;
        QTest::newRow("pebble") << HelperShape::pebble << 6;
    }
    void outlineSegmentCounts()
    {
        QFETCH(HelperShape, shape);
        QFETCH(int, count);
        QCOMPARE(HelperShapes::segments(shape).size(), count);
    }

    // One table serves four functions, picked by the name in the first column. The eye rows fit
    // 135 / size held between 4.3 and 6.2: 27 gives 5.0, 30 gives 4.5, 100 would give 1.35 and
    // stops at 4.3. The stroke rows fit 125 / size held between 4.0 and 6.8 in the same way.
    void metrics_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("eye at 1") << "eye" << 1.0 << 6.2;
        QTest::newRow("eye at 0") << "eye" << 0.0 << 6.2;
        QTest::newRow("eye at 100") << "eye" << 100.0 << 4.3;
        QTest::newRow("eye at 27") << "eye" << 27.0 << 5.0;
        QTest::newRow("eye at 30") << "eye" << 30.0 << 4.5;
        // Not a number gives the same result as a very small size, here and for the stroke and the
        // dot, while infinity lands on the large-size limit. Neither may come out as a NaN radius.
        QTest::newRow("eye not a number") << "eye" << nan << 6.2;
        QTest::newRow("eye infinite") << "eye" << inf << 4.3;
        QTest::newRow("stroke at 125") << "stroke" << 125.0 << 4.0;
        QTest::newRow("stroke at 25") << "stroke" << 25.0 << 5.0;
        QTest::newRow("stroke at 10") << "stroke" << 10.0 << 6.8;
        QTest::newRow("stroke not a number") << "stroke" << nan << 6.8;
        QTest::newRow("dot at 32") << "dot" << 32.0 << 8.0;
        QTest::newRow("dot at 20") << "dot" << 20.0 << 8.0;
        QTest::newRow("dot at 44") << "dot" << 44.0 << 9.0;
        QTest::newRow("dot at 56") << "dot" << 56.0 << 10.0;
        QTest::newRow("dot at 72") << "dot" << 72.0 << 13.0;
        QTest::newRow("dot not a number") << "dot" << nan << 8.0;
        // The limit itself counts as large enough: 31.9 shows no detail and 32 does.
        QTest::newRow("detail at 31.9") << "detail" << 31.9 << 0.0;
        QTest::newRow("detail at 32") << "detail" << 32.0 << 1.0;
    }
    void metrics()
    {
        QFETCH(QString, metric);
        QFETCH(double, input);
        QFETCH(double, expected);
        double got = 0;
        // The last branch takes whatever name is left, so a misspelt metric would be measured by
        // showsDetail. Its yes or no becomes 1 or 0 to fit the shared double column.
        if (metric == u"eye")
            got = FaceMetrics::eyeRadius(input);
        else if (metric == u"stroke")
            got = FaceMetrics::strokeWidth(input);
        else if (metric == u"dot")
            got = FaceMetrics::dotDiameter(input);
        else
            got = FaceMetrics::showsDetail(input) ? 1 : 0;
        // The tolerance is absolute, so it also works for the row that expects 0, and the message
        // prints the value because QVERIFY2 alone would not show it.
        QVERIFY2(std::abs(got - expected) < 1e-9, qPrintable(QString::number(got)));
    }

    void cornerPointSitsOnTheRing()
    {
        // The point lies up and to the right at 45 degrees, on the middle line of a stroke that
        // stays inside the square. For size 40 and stroke 4 the radius is (40 - 4) / 2 = 18, and
        // 18 × 0.7071 = 12.728, which gives x = 20 + 12.728 and y = 20 - 12.728.
        const QPointF p = FaceMetrics::cornerPoint(40, 4);
        QVERIFY(std::abs(p.x() - 32.728) < 1e-3 && std::abs(p.y() - 7.272) < 1e-3);
        const QPointF compact = FaceMetrics::cornerPoint(44, 3);
        // Here the radius is 20.5 and the exact point is about (36.496, 7.504). The expected
        // values are rounded to two places, hence the wider tolerance.
        QVERIFY(std::abs(compact.x() - 36.50) < 5e-3 && std::abs(compact.y() - 7.50) < 5e-3);
    }

    // The circle's outline spans 3 to 97 in a space of 100 by 100, which is where the 3 and the 94
    // come from. In the wide row stretching doubles x only, giving 6 and 188, while centring keeps
    // the scale of the shorter side and moves the outline right by (200 - 100) / 2 = 50.
    void outlineMappings_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QRectF>("stretched");
        QTest::addColumn<QRectF>("centred");
        QTest::newRow("square: both alike") << QRectF(0, 0, 100, 100) << QRectF(3, 3, 94, 94) << QRectF(3, 3, 94, 94);
        QTest::newRow("wide: stretched, or centred at its height")
            << QRectF(0, 0, 200, 100) << QRectF(6, 3, 188, 94) << QRectF(53, 3, 94, 94);
        // Half the size halves the margin to 1.5, and the rectangle's own corner is added
        // afterwards: 10 + 1.5 = 11.5 and 20 + 1.5 = 21.5.
        QTest::newRow("moved with its rectangle")
            << QRectF(10, 20, 50, 50) << QRectF(11.5, 21.5, 47, 47) << QRectF(11.5, 21.5, 47, 47);
        // With no size the scale is 0 and all points fall on the rectangle's corner; the mapping
        // must not divide by the width or height.
        QTest::newRow("zero-sized: one point") << QRectF(7, 9, 0, 0) << QRectF(7, 9, 0, 0) << QRectF(7, 9, 0, 0);
    }
    void outlineMappings()
    {
        QFETCH(QRectF, rect);
        QFETCH(QRectF, stretched);
        QFETCH(QRectF, centred);
        const QList<SVGSegment> &circle = HelperShapes::segments(HelperShape::circle);
        const auto near = [](const QRectF &a, const QRectF &b) {
            return std::abs(a.left() - b.left()) < 1e-6 && std::abs(a.top() - b.top()) < 1e-6
                && std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
        };
        // boundingRect measures the curves themselves, not their control points, so it can be held
        // against the visible edges of the circle.
        const QRectF s = FacePainter::stretched(circle, rect).boundingRect();
        const QRectF c = FacePainter::centred(circle, rect).boundingRect();
        QVERIFY2(near(s, stretched),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(s.x()).arg(s.y()).arg(s.width()).arg(s.height())));
        QVERIFY2(near(c, centred),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height())));
        // No segments give a path with nothing in it, whatever the rectangle, the zero-sized one
        // included.
        QVERIFY(FacePainter::stretched({}, rect).isEmpty());
    }

    // The bent line is 20 long. A quarter of it is 5, still on the first leg at (5, 0); three
    // quarters is 15, which uses up the first leg and goes 5 down the second to (10, 5). Fractions
    // above 1 stop at the end of the line.
    void trimmingFollowsLength()
    {
        QPainterPath line(QPointF(0, 0));
        line.lineTo(10, 0);
        line.lineTo(10, 10);
        // Nothing to show means a path without elements, not even a starting move, and a fraction
        // that is not a number is treated like 0.
        QCOMPARE(FacePainter::trimmed(line, 0).elementCount(), 0);
        QCOMPARE(FacePainter::trimmed(line, std::numeric_limits<double>::quiet_NaN()).elementCount(), 0);
        QCOMPARE(FacePainter::trimmed(line, 0.25).currentPosition(), QPointF(5, 0));
        QCOMPARE(FacePainter::trimmed(line, 0.75).currentPosition(), QPointF(10, 5));
        QCOMPARE(FacePainter::trimmed(line, 7).currentPosition(), QPointF(10, 10));
        // Each mouth half starts at the mouth's lowest point and ends at its corner.
        const QPainterPath left = FacePainter::mouthHalf(59, 14, 2.6, true, QRectF(0, 0, 100, 100));
        // The mouth is centred on x = 50 with its corners at height 59. Its lowest point is 59 +
        // 2.6 = 61.6, and the left corner lies half the width of 14 away, at 43.
        QCOMPARE(left.elementAt(0).x, 50.0);
        QVERIFY(std::abs(left.elementAt(0).y - 61.6) < 1e-9);
        QCOMPARE(left.currentPosition(), QPointF(43, 59));
        // In a rectangle of 200 by 100 the right corner at 57 moves by 50 to 107. Stretching would
        // have put it at 114, so the mouth follows the centred mapping.
        QCOMPARE(FacePainter::mouthHalf(59, 14, 2.6, false, QRectF(0, 0, 200, 100)).currentPosition(),
                 QPointF(107, 59));
    }

    void hexColours_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("with hash") << "#94C3B7" << QColor(0x94, 0xC3, 0xB7);
        QTest::newRow("without hash, lower case") << "1f7a69" << QColor(0x1F, 0x7A, 0x69);
        // Text that gives no colour has to yield a valid black. An invalid QColor() would not
        // compare equal to QColor(0, 0, 0), so returning one fails these rows.
        QTest::newRow("empty is black") << "" << QColor(0, 0, 0);
        QTest::newRow("unreadable is black") << "#zz12" << QColor(0, 0, 0);
        QTest::newRow("hashes at both ends") << "##abcdef#" << QColor(0xAB, 0xCD, 0xEF);
    }
    void hexColours()
    {
        QFETCH(QString, hex);
        QFETCH(QColor, expected);
        QCOMPARE(FaceMetrics::colour(hex), expected);
    }

    void compactStyle_data()
    {
        // The status travels as an int and is cast back in compactStyle, so this enum needs no
        // metatype declaration of its own here.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("facesOn");
        QTest::addColumn<bool>("wristDown");
        QTest::addColumn<bool>("watch");
        QTest::addColumn<double>("size");
        QTest::addColumn<QStringList>("expected"); // body, ink, dot, rim
        QTest::addColumn<QList<double>>("numbers"); // fill, outline, ring, mouth depth
        QTest::addColumn<QList<bool>>("flags"); // features, initials, badge, dot
        using C = GoalStatus::Case;
        QTest::newRow("on track") << int(C::onTrack) << true << false << false << 40.0
                                  << QStringList{"#94C3B7", "#172321", "#1F7A69", "#FFFFFF"}
                                  << QList<double>{1, 0, 1, 2.6} << QList<bool>{true, false, true, false};
        QTest::newRow("paused is grey with a straight mouth")
            << int(C::paused) << true << false << false << 40.0
            << QStringList{"#B8BFBE", "#4F625F", "#1F7A69", "#FFFFFF"} << QList<double>{1, 0, 1, 0}
            << QList<bool>{true, false, true, false};
        // With the wrist down the fill goes to 0, an outline of 1.5 takes its place and the ring
        // fades to half. The ink turns into the body colour, since there is no filled body left to
        // stand out from. The watch flag changes only the dot and its rim.
        QTest::newRow("wrist down draws outlines")
            << int(C::quiet) << true << true << true << 20.0 << QStringList{"#94C3B7", "#94C3B7", "#9FDCCB", "#000000"}
            << QList<double>{0, 1.5, 0.5, 2.6} << QList<bool>{true, false, false, false};
        QTest::newRow("paused with the wrist down")
            << int(C::paused) << true << true << false << 40.0
            << QStringList{"#B8BFBE", "#B8BFBE", "#1F7A69", "#FFFFFF"} << QList<double>{0, 1.5, 0.5, 0}
            << QList<bool>{true, false, true, false};
        // With faces off the initials replace the features at 40 but not at 20, as the next row
        // shows. In both rows the needs status brings the dot.
        QTest::newRow("needs with faces off at 40")
            << int(C::needs) << false << false << false << 40.0
            << QStringList{"#94C3B7", "#172321", "#1F7A69", "#FFFFFF"} << QList<double>{1, 0, 1, 2.6}
            << QList<bool>{false, true, false, true};
        QTest::newRow("needs on a watch, small")
            << int(C::needs) << false << false << true << 20.0
            << QStringList{"#94C3B7", "#172321", "#9FDCCB", "#000000"} << QList<double>{1, 0, 1, 2.6}
            << QList<bool>{false, false, false, true};
    }
    void compactStyle()
    {
        QFETCH(int, status);
        QFETCH(bool, facesOn);
        QFETCH(bool, wristDown);
        QFETCH(bool, watch);
        QFETCH(double, size);
        QFETCH(QStringList, expected);
        QFETCH(QList<double>, numbers);
        QFETCH(QList<bool>, flags);
        const CompactFaceStyle s = CompactFaceStyle::make(GoalStatus::Case(status), facesOn, wristDown, watch,
                                                          QStringLiteral("#94C3B7"), size);
        // The order inside these lists must match the column notes in compactStyle_data. The extra
        // parentheses keep the commas between the braces from being read as macro arguments.
        QCOMPARE((QStringList{s.bodyColour, s.featureInk, s.dotColour, s.dotRim}), expected);
        QCOMPARE((QList<double>{s.fillOpacity, s.outlineWidth, s.ringOpacity, s.mouthDepth}), numbers);
        QCOMPARE((QList<bool>{s.showsFeatures, s.showsInitials, s.showsBadge, s.showsDot}), flags);
    }

    // u is the total, raised to at least 0.1, divided by the reference span of 1.1. A total of 2.2
    // gives 2, so the outline starts at 0.2 and lasts 1.0; a total of 0 gives 0.1 / 1.1 = 1 / 11.
    void meetSteps_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("u");
        QTest::addColumn<bool>("pulse");
        QTest::newRow("reference span") << 1.1 << 1.0 << true;
        QTest::newRow("twice as long") << 2.2 << 2.0 << true;
        QTest::newRow("just short of the pulse") << 1.0 << 1.0 / 1.1 << false;
        QTest::newRow("quick variant") << 0.4 << 0.4 / 1.1 << false;
        QTest::newRow("zero counts as 0.1") << 0.0 << 1.0 / 11 << false;
        QTest::newRow("negative counts as 0.1") << -5.0 << 1.0 / 11 << false;
        QTest::newRow("not a number counts as 0.1") << std::numeric_limits<double>::quiet_NaN() << 1.0 / 11 << false;
    }
    void meetSteps()
    {
        QFETCH(double, total);
        QFETCH(double, u);
        QFETCH(bool, pulse);
        const QList<MeetStep> steps = MeetTimeline::steps(total);
        // Parts overlap on purpose: at u = 1 the fill starts at 0.45 while the outline runs until
        // 0.6. The badge ends at 0.9 + 0.35 = 1.25, so motion goes on after the total of 1.1.
        const QList<MeetStep> scaled = {
            {MeetPart::outline, 0.1 * u, 0.5 * u},  {MeetPart::fill, 0.45 * u, 0.3 * u},
            {MeetPart::leftEye, 0.7 * u, 0.12 * u}, {MeetPart::rightEye, 0.76 * u, 0.12 * u},
            {MeetPart::mouth, 0.78 * u, 0.17 * u},  {MeetPart::badge, 0.9 * u, 0.35 * u},
        };
        // This has to come before the loop, since a failed comparison leaves the test and keeps
        // steps[i] within the list.
        QCOMPARE(steps.size(), pulse ? 7 : 6);
        for (qsizetype i = 0; i < scaled.size(); ++i) {
            QCOMPARE(steps[i].part, scaled[i].part);
            QVERIFY(std::abs(steps[i].at - scaled[i].at) < 1e-12);
            QVERIFY(std::abs(steps[i].duration - scaled[i].duration) < 1e-12);
        }
        // The pulse does not scale: it stays at 1.1 for 0.3 even when the total is 2.2, and totals
        // below 1.1 have none.
        if (pulse)
            QCOMPARE(steps.last(), (MeetStep{MeetPart::chiefPulse, 1.1, 0.3}));
    }

    // Step times become whole milliseconds to wait on; no total, however
    // large or unusable, overflows that conversion.
    void meetWaits_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("a step") << 0.45 << qint64(450);
        // Fractions of a millisecond are cut off, not rounded: 0.9 ms becomes 0.
        QTest::newRow("less than a millisecond") << 0.0009 << qint64(0);
        QTest::newRow("zero") << 0.0 << qint64(0);
        QTest::newRow("negative") << -3.0 << qint64(0);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        // A day is 24 × 60 × 60 × 1000 = 86'400'000 ms. The cap has to be applied before the
        // conversion, because 1e300 fits a double but not a qint64.
        QTest::newRow("a day at most") << 1e300 << qint64(86'400'000);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << qint64(86'400'000);
    }
    void meetWaits()
    {
        QFETCH(double, seconds);
        QFETCH(qint64, ms);
        QCOMPARE(MeetTimeline::milliseconds(seconds), ms);
        // The steps of a huge total are finite and wait at most a day.
        for (const MeetStep &step : MeetTimeline::steps(1e300))
            QVERIFY(std::isfinite(step.at) && MeetTimeline::milliseconds(step.at) <= 86'400'000);
    }

    void meetProgressCompletes()
    {
        MeetProgress p = MeetProgress::start();
        // Completing one part must leave the others at their start, so the outline and its opacity
        // stay at 0 although the outline comes first in the timeline.
        p.complete(MeetPart::fill);
        QCOMPARE(p.outline, 0.0);
        QCOMPARE(p.outlineOpacity, 0.0);
        QCOMPARE(p.fill, 1.0);
        MeetProgress all = MeetProgress::start();
        for (MeetPart part : {MeetPart::outline, MeetPart::fill, MeetPart::leftEye, MeetPart::rightEye, MeetPart::mouth,
                              MeetPart::badge, MeetPart::chiefPulse}) {
            all.complete(part);
            all.complete(part); // twice changes nothing more
            QCOMPARE(MeetParts::fromRaw(MeetParts::rawValue(part)), std::optional(part));
        }
        // finished() leaves the pulse unset, since short timelines have no such step; going
        // through all seven parts sets it, so it is added here before comparing.
        MeetProgress expected = MeetProgress::finished();
        expected.chiefPulse = true;
        QCOMPARE(all, expected);
        // Raw names are matched by exact case, and an unknown one gives no part at all instead of
        // a default as the shapes do.
        QCOMPARE(MeetParts::fromRaw(QStringLiteral("Outline")), std::nullopt);
    }
};

// The .moc file included after this holds the meta-object code for a Q_OBJECT class defined in a
// .cpp file, so it has to come after the class.
VEZARU_TEST_GUI_MAIN(TestFaceMetrics)
#include "tst_facemetrics.moc"
