#include "JourneyCase.h"
#include "TestMain.h"

#include <QTest>

// A person moves the window away from the screen's corner, closes it and opens
// it again from the tray: it stands where they left it. Quit and started
// again, it opens there too.
class TestWindowSpot : public JourneyCase
{
    Q_OBJECT
    // Off the corner a new window takes when nobody places it, and whole on the screen.
    static constexpr QPoint spot{97, 61};

    static Find panel() { return {QStringLiteral("Vezaru"), QStringLiteral("panel")}; }
    static Find inPanel(const QString &name) { return Find::button(name, QStringLiteral("Vezaru")); }
    static Find home() { return {QStringLiteral("Home")}; }

    bool standsAtSpot()
    {
        return journey.waitFor(QStringLiteral("the window at %1,%2").arg(spot.x()).arg(spot.y()),
                               [&](const AtspiTree &) {
                                   const QRect now = journey.windowExtents();
                                   journey.saw(QStringLiteral("at %1,%2").arg(now.x()).arg(now.y()));
                                   return now.topLeft() == spot;
                               },
                               10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp({.tray = true}), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(home()), journey.why());
    }

    void closedAndOpenedAgainItStandsWhereItWas()
    {
        QVERIFY(journey.windowExtents().topLeft() != spot);
        QVERIFY2(journey.moveWindow(spot), journey.why());
        QVERIFY2(journey.closeWindow(), journey.why());
        QVERIFY2(journey.pressTrayItem() && journey.waitShows(panel()), journey.why());
        QVERIFY2(journey.press(inPanel(QStringLiteral("Open Vezaru"))), journey.why());
        QVERIFY2(journey.waitShows({Journey::windowTitle(), QStringLiteral("frame")}), journey.why());
        QVERIFY2(standsAtSpot(), journey.why());
    }

    void startedAgainItStandsWhereItWas()
    {
        QVERIFY2(journey.pressTrayItem() && journey.waitShows(panel()), journey.why());
        QVERIFY2(journey.press(inPanel(QStringLiteral("Quit Vezaru"))), journey.why());
        QVERIFY2(journey.endsCleanly(QStringLiteral("Quit Vezaru")), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(standsAtSpot(), journey.why());
        QVERIFY2(journey.unlock(home()), journey.why());
        QVERIFY2(standsAtSpot(), journey.why());
    }
};

VEZARU_TEST_MAIN(TestWindowSpot)
#include "tst_windowspot.moc"
