#include "JourneyCase.h"
#include "TestMain.h"

#include <QColor>
#include <QTest>

#include <algorithm>

// A person whose desktop has the portal turns the desktop dark while Vezaru
// runs, and light again: the window follows. They turn the desktop's
// animations off, and the account page's "Reduce motion" shows it on; back
// on, it shows it off. With the desktop dark, a new start opens dark.
class TestAppearance : public JourneyCase
{
    Q_OBJECT
    const QString interface = QStringLiteral("org.gnome.desktop.interface");

    static Find motionSwitch() { return {QStringLiteral("Reduce motion"), QStringLiteral("check box")}; }

    // How light the window looks: the median lightness of its pixels (0 black, 1 white).
    double windowLightness()
    {
        const QImage picture = journey.windowPicture().convertToFormat(QImage::Format_RGB32);
        if (picture.isNull())
            return -1;
        std::vector<double> seen;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                seen.push_back(QColor(picture.pixel(x, y)).lightnessF());
        std::nth_element(seen.begin(), seen.begin() + seen.size() / 2, seen.end());
        return seen[seen.size() / 2];
    }
    bool windowLooks(bool dark)
    {
        return journey.waitFor(dark ? QStringLiteral("the window dark") : QStringLiteral("the window light"),
                               [&](const AtspiTree &) {
                                   const double lightness = windowLightness();
                                   journey.saw(QStringLiteral("a median lightness of %1").arg(lightness));
                                   return dark ? lightness >= 0 && lightness < 0.25 : lightness > 0.75;
                               });
    }
    bool motionSwitchShows(bool on)
    {
        return journey.waitFor(on ? QStringLiteral("“Reduce motion” on") : QStringLiteral("“Reduce motion” off"),
                               [&](const AtspiTree &tree) {
                                   const int at = journey.locate(tree, motionSwitch());
                                   journey.saw(at < 0 ? QStringLiteral("no switch") : tree.nodes.at(at).label());
                                   return at >= 0 && tree.nodes.at(at).has(AtspiState::Checked) == on;
                               });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp({.portal = true}), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
    }

    // The desktop's own default is no preference: the window is light. Dark
    // and back, as the desktop's settings switch it.
    void followsTheDesktopWhileRunning()
    {
        QVERIFY2(windowLooks(false), journey.why());
        QVERIFY2(journey.desktop.setSetting(interface, QStringLiteral("color-scheme"), QStringLiteral("prefer-dark")),
                 "gsettings could not set the colour scheme");
        QVERIFY2(windowLooks(true), journey.why());
        QVERIFY2(journey.desktop.setSetting(interface, QStringLiteral("color-scheme"), QStringLiteral("default")),
                 "gsettings could not set the colour scheme");
        QVERIFY2(windowLooks(false), journey.why());
    }

    // The account page's switch follows the desktop's animations while the
    // person has not chosen.
    void reduceMotionFollowsTheDesktop()
    {
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+comma")), journey.why());
        QVERIFY2(journey.scrollIntoView(motionSwitch()), journey.why());
        QVERIFY2(motionSwitchShows(false), journey.why());
        QVERIFY2(journey.desktop.setSetting(interface, QStringLiteral("enable-animations"), QStringLiteral("false")),
                 "gsettings could not turn animations off");
        QVERIFY2(motionSwitchShows(true), journey.why());
        QVERIFY2(journey.desktop.setSetting(interface, QStringLiteral("enable-animations"), QStringLiteral("true")),
                 "gsettings could not turn animations on");
        QVERIFY2(motionSwitchShows(false), journey.why());
    }

    // Dark, animations off and quit: the new start opens dark on the lock,
    // and the switch shows motion reduced.
    void aNewStartOpensAsTheDesktopIs()
    {
        QVERIFY2(journey.desktop.setSetting(interface, QStringLiteral("color-scheme"), QStringLiteral("prefer-dark")),
                 "gsettings could not set the colour scheme");
        QVERIFY2(windowLooks(true), journey.why());
        QVERIFY2(journey.desktop.setSetting(interface, QStringLiteral("enable-animations"), QStringLiteral("false")),
                 "gsettings could not turn animations off");
        QVERIFY2(motionSwitchShows(true), journey.why());
        QVERIFY2(journey.quit(), journey.why());

        QVERIFY2(journey.launch(), journey.why());
        const Find unlock = Find::button(QStringLiteral("Unlock with your password"));
        QVERIFY2(journey.waitShows(unlock), journey.why());
        QVERIFY2(windowLooks(true), journey.why());
        QVERIFY2(journey.unlock(Find{QStringLiteral("Home")}), journey.why());
        QVERIFY2(windowLooks(true), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+comma")), journey.why());
        QVERIFY2(journey.scrollIntoView(motionSwitch()), journey.why());
        QVERIFY2(motionSwitchShows(true), journey.why());
    }
};

VEZARU_TEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
