// The confirmed swell of a face: the curve as a table, and the item that
// scales its content only on a change of its trigger, while on and without
// reduce motion, on a manual clock.
#include "Faces/ConfirmedSwell.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "base/Clock.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

class TestConfirmedSwell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Any warning at all fails the test here, not only those from QML.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Each row bounds the curve at one time after the change. It leaves 1 at 0 s, is above 1.07 at
    // 0.17 s, back at exactly 1.07 at 0.22 s and down at 1 by 0.55 s. Times before the change and
    // NaN count as no swell.
    void curve_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("at the change") << 0.0 << 1.0 << 1.0;
        QTest::newRow("before the change") << -0.1 << 1.0 << 1.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 1.0;
        QTest::newRow("rising") << 0.05 << 1.0 << 1.07;
        QTest::newRow("overshoot near the top") << 0.17 << 1.0701 << 1.09;
        QTest::newRow("at the peak") << 0.22 << 1.07 << 1.07;
        QTest::newRow("falling") << 0.385 << 1.0 << 1.07;
        QTest::newRow("over") << 0.55 << 1.0 << 1.0;
        QTest::newRow("long after") << 1e300 << 1.0 << 1.0;
    }
    void curve()
    {
        QFETCH(double, seconds);
        QFETCH(double, low);
        QFETCH(double, high);
        const double v = ConfirmedSwell::value(seconds);
        // Rows with equal bounds ask for one value, so 1e-9 on both sides leaves room for
        // rounding.
        QVERIFY2(v >= low - 1e-9 && v <= high + 1e-9, qPrintable(QString::number(v, 'g', 10)));
    }

    void swellsOnlyOnAChange_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("atPeak");
        QTest::newRow("on") << true << false << 1.07;
        QTest::newRow("off") << false << false << 1.0;
        QTest::newRow("reduce motion") << true << true << 1.0;
    }
    void swellsOnlyOnAChange()
    {
        QFETCH(bool, on);
        QFETCH(bool, reduceMotion);
        QFETCH(double, atPeak);
        ManualClock clock;
        ConfirmedSwell swell;
        // classBegin and componentComplete are public in QQmlParserStatus but protected in
        // QQuickItem, hence the casts. They play the part of the QML engine: a trigger set between
        // the two is the starting value, not a change, so the scale is still 1 after 0.22 s.
        static_cast<QQmlParserStatus &>(swell).classBegin();
        swell.setClock(&clock);
        swell.setOn(on);
        swell.setReduceMotion(reduceMotion);
        swell.setTrigger(3); // the value it starts with
        static_cast<QQmlParserStatus &>(swell).componentComplete();
        clock.advance(0.22);
        swell.sync();
        QCOMPARE(swell.scale(), 1.0);

        // From 3 to 4 is a change, so the swell starts at the clock's present time: 0.22 s later
        // the scale is at its peak of 1.07, and 0.33 s after that, at 0.55 s, back at 1. When off
        // or with reduce motion it is 1 at both times.
        swell.setTrigger(4);
        clock.advance(0.22);
        swell.sync();
        QVERIFY(std::abs(swell.scale() - atPeak) < 1e-9);
        clock.advance(0.33);
        swell.sync();
        QCOMPARE(swell.scale(), 1.0);
        QCOMPARE(swell.swell(), 1.0);
    }

    // A done face confirmed, next to one at rest.
    void picture()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 220; height: 120; color: Calm.ground
                Row {
                    x: 20; y: 20; spacing: 40
                    ConfirmedSwell { objectName: "resting"
                        DoneFace { size: 64; shape: "leaf"; colour: "#90C2C4"; title: "Run a 10k" } }
                    ConfirmedSwell { objectName: "swelling"
                        DoneFace { size: 64; shape: "leaf"; colour: "#90C2C4"; title: "Run a 10k" } }
                }
            })")),
                 qPrintable(h.errors()));
        auto *swelling = qobject_cast<ConfirmedSwell *>(h.item(QStringLiteral("swelling")));
        QVERIFY(swelling);
        // As big as its face, which draws a little outside its side.
        QCOMPARE(swelling->implicitWidth(), swelling->childItems().first()->width());
        ManualClock clock;
        // The clock is swapped before the trigger changes, so the swell runs on manual time and
        // the picture is taken exactly at the peak. The resting face gets no trigger and keeps its
        // size beside it.
        swelling->setClock(&clock);
        swelling->setTrigger(1);
        clock.advance(0.22);
        swelling->sync();
        QCOMPARE(swelling->scale(), ConfirmedSwell::peak);
        QVERIFY(h.saveScreen(QStringLiteral("confirmed-swell")));
    }
};

VEZARU_TEST_GUI_MAIN(TestConfirmedSwell)
#include "tst_confirmedswell.moc"
