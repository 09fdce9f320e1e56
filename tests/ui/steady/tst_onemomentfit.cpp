// Where the "One moment" card goes: the placement rule as a table, and the
// slot that places the card over a wide control or above a narrow one.
#include "Controls/OneMomentFit.h"
#include "Controls/OneMomentSlot.h"
#include "QmlHarness.h"
#include "TestMain.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

bool near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9 && std::abs(a.width() - b.width()) < 1e-9
        && std::abs(a.height() - b.height()) < 1e-9;
}
} // namespace

// The first two tests call the placement rule directly with sizes; the last loads a real slot in
// QML and holds it to the same rule, so a change to the rule's numbers has to agree with both.
class TestOneMomentFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row, because QTest drops the fail-on-warning patterns when a test
    // function ends. The pattern matches any text, so a single warning fails the row.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void placement_data()
    {
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<double>("scale");
        // The card may pass the control by 6 on each side: 100 + 12 = 112. Less 8 of side padding,
        // that leaves 104 for text 120 wide, hence the scale 104 / 120.
        QTest::newRow("wide control, long text shrinks")
            << QSizeF(120, 20) << QRectF(0, 0, 100, 40) << QRectF(-6, 0, 112, 40) << true << 104.0 / 120;
        QTest::newRow("wide control, short text")
            << QSizeF(50, 20) << QRectF(0, 0, 100, 40) << QRectF(0, 0, 100, 40) << true << 1.0;
        // The text stops shrinking at 0.8: 90 * 0.8 + 8 = 80 wide and 16 * 0.8 + 10 = 22.8 high.
        // The card is centred on x = 30 and ends 6 above the control: 100 - 6 - 22.8 = 71.2.
        QTest::newRow("narrow control floats above")
            << QSizeF(90, 16) << QRectF(10, 100, 40, 30) << QRectF(-10, 71.2, 80, 22.8) << false << 0.8;
        QTest::newRow("icon button with the words")
            << QSizeF(70, 16) << QRectF(0, 50, 24, 24) << QRectF(-20, 50 - 6 - 22.8, 64, 22.8) << false << 0.8;
        // The limit is inclusive. The card needs 16 + 10 = 26 of height over a control 20 high, so
        // it is centred and sticks out 3 above and below.
        QTest::newRow("exactly 60 wide goes in place")
            << QSizeF(40, 16) << QRectF(0, 0, 60, 20) << QRectF(0, -3, 60, 26) << true << 1.0;
        // The text needs only 40 + 8 = 48, but a floating card is at least 60 wide, centred on
        // 29.95.
        QTest::newRow("59.9 wide floats")
            << QSizeF(40, 16) << QRectF(0, 0, 59.9, 20) << QRectF(29.95 - 30, -6 - 26, 60, 26) << false << 1.0;
        QTest::newRow("low wide control: the card is taller")
            << QSizeF(40, 16) << QRectF(0, 0, 120, 20) << QRectF(0, -3, 120, 26) << true << 1.0;
        // A width of 0 can't be divided into the room available, so the scale has to stay at 1.
        QTest::newRow("no content width: scale 1")
            << QSizeF(0, 16) << QRectF(0, 0, 100, 30) << QRectF(0, 0, 100, 30) << true << 1.0;
    }
    void placement()
    {
        QFETCH(QSizeF, content);
        QFETCH(QRectF, control);
        QFETCH(QRectF, frame);
        QFETCH(bool, inPlace);
        QFETCH(double, scale);
        const OneMomentFit::Placement p = OneMomentFit::place(content, control);
        QVERIFY2(near(p.frame, frame),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(p.frame.x())
                                .arg(p.frame.y())
                                .arg(p.frame.width())
                                .arg(p.frame.height())));
        QCOMPARE(p.inPlace, inPlace);
        QVERIFY(std::abs(p.scale - scale) < 1e-9);
        // The width-only question must give the same answer as the full placement, or callers of
        // the two would disagree about where the card goes.
        QCOMPARE(OneMomentFit::fitsInPlace(control.width()), inPlace);
        // The in-place card never undercuts the control; the scale never enlarges.
        if (p.inPlace)
            QVERIFY(p.frame.width() >= control.width() && p.frame.height() >= control.height());
        QVERIFY(p.scale <= 1);
    }

    // Sizes that are not numbers or are beyond any screen give a finite card.
    void unusableSizes_data()
    {
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<bool>("inPlace");
        // A control width that isn't finite counts as narrow, so the card floats.
        QTest::newRow("control width not a number") << QSizeF(70, 16) << QRectF(0, 0, notANumber, 30) << false;
        QTest::newRow("control everywhere not a number")
            << QSizeF(70, 16) << QRectF(notANumber, notANumber, notANumber, notANumber) << false;
        QTest::newRow("infinitely wide control") << QSizeF(70, 16) << QRectF(0, 0, infinite, 30) << false;
        // These values are finite, so a check for NaN and infinity alone would let them through;
        // the width still counts as wide.
        QTest::newRow("huge control") << QSizeF(70, 16) << QRectF(-1e300, 1e300, 1e300, 1e300) << true;
        // Only the control's width decides between over and above; unusable content doesn't change
        // that choice.
        QTest::newRow("content not a number") << QSizeF(notANumber, notANumber) << QRectF(0, 0, 100, 30) << true;
        QTest::newRow("huge content") << QSizeF(1e300, 1e300) << QRectF(0, 0, 100, 30) << true;
        // A width of -100 is not read as 100: it falls below the limit and the card floats.
        QTest::newRow("negative sizes") << QSizeF(-70, -16) << QRectF(0, 0, -100, -30) << false;
    }
    void unusableSizes()
    {
        QFETCH(QSizeF, content);
        QFETCH(QRectF, control);
        QFETCH(bool, inPlace);
        const OneMomentFit::Placement p = OneMomentFit::place(content, control);
        QCOMPARE(p.inPlace, inPlace);
        for (double v : {p.frame.x(), p.frame.y(), p.frame.width(), p.frame.height(), p.scale}) {
            QVERIFY(std::isfinite(v));
            // Finite is not enough, since 1e300 is finite too; the result has to be brought into a
            // bounded range.
            QVERIFY(std::abs(v) <= 1e7);
        }
        // Holds for the negative and NaN rows as well, so the card always has an area and its text
        // a usable scale.
        QVERIFY(p.frame.width() > 0 && p.frame.height() > 0);
        QVERIFY(p.scale > 0 && p.scale <= 1);
    }

    // The slot fills the control and places its card by the rule, from the
    // card's own size less its padding.
    void slotPlacesTheCard_data()
    {
        QTest::addColumn<double>("controlWidth");
        QTest::addColumn<double>("controlHeight");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("120 x 30 control: over it") << 120.0 << 30.0 << true;
        QTest::newRow("24 x 24 icon: above it") << 24.0 << 24.0 << false;
    }
    void slotPlacesTheCard()
    {
        QFETCH(double, controlWidth);
        QFETCH(double, controlHeight);
        QFETCH(bool, inPlace);
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 200; height: 120
                Item {
                    objectName: "control"; x: 40; y: 60
                    OneMomentSlot {
                        objectName: "slot"; anchors.fill: parent
                        Item { objectName: "card"; implicitWidth: 78; implicitHeight: 26 }
                    }
                }
            })")),
                 qPrintable(h.errors()));
        QQuickItem *control = h.item(QStringLiteral("control"));
        // The size is set after loading, so the slot has to place its card again when its control
        // changes size, not just once at creation.
        control->setSize({controlWidth, controlHeight});
        auto *slot = qobject_cast<OneMomentSlot *>(h.item(QStringLiteral("slot")));
        QQuickItem *card = h.item(QStringLiteral("card"));
        QVERIFY(slot && card);
        // The card's own 78 x 26 less padding of 8 and 10 gives 70 x 16. The control is taken at
        // the origin because the slot fills it and the card's position is relative to the slot, so
        // x: 40 and y: 60 play no part.
        const OneMomentFit::Placement expected
            = OneMomentFit::place({70, 16}, QRectF(0, 0, controlWidth, controlHeight));
        QCOMPARE(slot->inPlace(), inPlace);
        QCOMPARE(QRectF(card->position(), card->size()), expected.frame);
        QCOMPARE(slot->fitScale(), expected.scale);
        if (inPlace) {
            QCOMPARE(card->width(), 120.0);
            QVERIFY(card->height() >= 30);
        } else {
            // 70 * 0.8 + 8 = 64, and the bottom edge lies 6 above the control's top. Fixed numbers
            // here catch a mistake that the rule and the slot would share.
            QCOMPARE(card->width(), 64.0);
            QCOMPARE(card->y() + card->height(), -6.0);
        }
    }
};

VEZARU_TEST_GUI_MAIN(TestOneMomentFit)
#include "tst_onemomentfit.moc"
