// The theme as views see it: light and dark following the desktop portal (a
// fake portal on the private test bus), fonts at the text scale, reduce
// motion, and the symbol table with its icons.
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "Theme/IconProvider.h"
#include "Theme/Icons.h"
#include "Theme/SoftGlow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The settings half of the XDG desktop portal, answering from a map.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Keyed as "group/key", the form both change() and Read() build. A key that is not here is
    // answered with an error, not with an empty value.
    QHash<QString, QVariant> values;
    // A named connection of its own, separate from the default session connection, so the portal
    // is a distinct peer on the bus and owns the service name itself.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));

    // The object is registered before the name, so a caller that finds the service also finds its
    // object. The result is false if either step fails, and then lastError() on `bus` has the
    // reason.
    bool start()
    {
        return bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    // Stores the new value before announcing it, so a listener that answers the signal by calling
    // Read() gets the new value and not the old one.
    void change(const QString &group, const QString &key, const QVariant &value)
    {
        values.insert(group + QLatin1Char('/') + key, value);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        // The value is wrapped so that the signal carries a D-Bus variant. Added as it is, it
        // would travel as a plain number or boolean and the signal would have a different
        // signature.
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        bus.send(signal);
    }

public Q_SLOTS:
    // Callable over the bus because start() exports all slots. Qt fills in the trailing message
    // argument itself; callers pass only the group and the key.
    QDBusVariant Read(const QString &group, const QString &key, const QDBusMessage &message)
    {
        const QString id = group + QLatin1Char('/') + key;
        if (!values.contains(id)) {
            // Tells Qt not to send the return value as the reply. The error sent next is then the
            // only answer, and the empty variant returned below goes nowhere.
            message.setDelayedReply(true);
            bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                              QStringLiteral("no such setting")));
            return {};
        }
        // The portal answers a variant inside a variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(id))));
    }
};

namespace {
// These four names form the two settings the tests use: the colour preference, sent as an unsigned
// number, and the desktop's animation switch, sent as a boolean.
const QString appearance = QStringLiteral("org.freedesktop.appearance");
// The tests send 1 for dark, 2 for light and 0 for no preference.
const QString scheme = QStringLiteral("color-scheme");
const QString interface = QStringLiteral("org.gnome.desktop.interface");
const QString animations = QStringLiteral("enable-animations");

// Expected colours go through the theme's own conversion, so both sides of a comparison are
// rounded in the same way.
QColor colour(const RGBA &value)
{
    return Calm::colour(value);
}
} // namespace

// One portal serves all the slots, so its values carry over from test to test. A test that changes
// a setting ends by putting back dark or animations on, and later tests count on that.
class TestTheme : public QObject
{
    Q_OBJECT
    FakePortal portal;

private Q_SLOTS:
    void initTestCase()
    {
        // A stored choice overrides the desktop, so one left in the settings would hide what the
        // portal says.
        QSettings().remove(QStringLiteral("vezaru.reduceMotion"));
        // The desktop starts dark with animations on; the theme reads it when first made.
        portal.values.insert(appearance + "/" + scheme, QVariant::fromValue(uint(1)));
        portal.values.insert(interface + "/" + animations, true);
        // The portal has to be on the bus before the first theme is made, since the theme reads
        // its starting values from there.
        QVERIFY2(portal.start(), qPrintable(portal.bus.lastError().message()));
    }

    // Every palette colour of a view switches when the desktop's preference
    // changes while the view is up; the fixed colours never do.
    void appearanceFollowsThePortal()
    {
        QmlHarness harness;
        // The root copies theme colours into properties of its own through bindings. Reading those
        // from C++ shows that the bindings are updated, not only that the theme object has new
        // values.
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 420; height: 300
                property color ground: Calm.ground
                property color ink: Calm.ink
                property color chief: Calm.chiefMarkFill
                property color mint: Calm.mint
                property string name: Calm.paletteName
                CalmBackground { anchors.fill: parent }
                CalmCard {
                    x: 30; y: 30; width: 360
                    Column {
                        width: parent.width; spacing: 12
                        CalmText { text: "Your drafts"; font: Calm.heading }
                        CalmButton { objectName: "primary"; text: "Approve"; kind: Buttons.Kind.Primary }
                        CalmButton { text: "Later"; kind: Buttons.Kind.Secondary }
                    }
                }
            })";
        QVERIFY2(harness.loadData(qml), qPrintable(harness.errors()));
        QObject *root = harness.root();
        // The portal's answer arrives through the event loop, so the name is polled. Once it has
        // switched, the colours are compared without waiting.
        QTRY_COMPARE(root->property("name").toString(), QStringLiteral("dark"));
        QCOMPARE(root->property("ground").value<QColor>(), colour(Palette::dark().ground));
        QCOMPARE(root->property("ink").value<QColor>(), colour(Palette::dark().ink));
        // Written as a literal, so this check does not depend on the Palette table that the two
        // lines above it use.
        QCOMPARE(root->property("chief").value<QColor>(), QColor(0xE6, 0xEF, 0xEC));
        QVERIFY(harness.saveScreen(QStringLiteral("theme-dark")));

        // The value must be unsigned, as the portal sends it; a plain int would have another D-Bus
        // type.
        portal.change(appearance, scheme, QVariant::fromValue(uint(2)));
        QTRY_COMPARE(root->property("name").toString(), QStringLiteral("light"));
        QCOMPARE(root->property("ground").value<QColor>(), colour(Palette::light().ground));
        QCOMPARE(root->property("ink").value<QColor>(), colour(Palette::light().ink));
        QCOMPARE(root->property("chief").value<QColor>(), QColor(0x17, 0x23, 0x21));
        QCOMPARE(root->property("mint").value<QColor>(), QColor(0x86, 0xC6, 0xB6));
        QVERIFY(harness.saveScreen(QStringLiteral("theme-light")));

        // Dark again, then no preference: the light platform palette decides.
        portal.change(appearance, scheme, QVariant::fromValue(uint(1)));
        QTRY_COMPARE(root->property("name").toString(), QStringLiteral("dark"));
        portal.change(appearance, scheme, QVariant::fromValue(uint(0)));
        QTRY_COMPARE(root->property("name").toString(), QStringLiteral("light"));
        // Leaves the shared portal dark. forcedAppearanceWins() and iconTakesThemeColour() expect
        // to find it that way.
        portal.change(appearance, scheme, QVariant::fromValue(uint(1)));
        QTRY_COMPARE(root->property("name").toString(), QStringLiteral("dark"));
    }

    // The backdrop's two glows: tinted at their corners, fading smoothly to the
    // ground, which shows untouched where neither reaches.
    void backdropGlowsFromItsCorners()
    {
        // Only the alpha channel is checked here: fully transparent at the image's corner and
        // nearly opaque at its middle.
        const QImage glow = SoftGlow::glowImage(QColor(0xC3, 0xE3, 0xD8));
        const int middle = glow.width() / 2;
        QCOMPARE(qAlpha(glow.pixel(0, 0)), 0);
        QVERIFY(qAlpha(glow.pixel(middle, middle)) > 200);
        // No step from ring to ring: the opacity falls a little at a time.
        for (int x = middle; x + 1 < glow.width(); ++x) {
            const int here = qAlpha(glow.pixel(x, middle));
            const int next = qAlpha(glow.pixel(x + 1, middle));
            // Walking right from the middle, alpha may stay the same or drop by up to 6 of 255.
            // From 200 to 194 passes; 193 would be a visible ring, and any rise fails.
            QVERIFY2(next <= here && here - next <= 6, qPrintable(QStringLiteral("at %1: %2 then %3").arg(x).arg(here).arg(next)));
        }

        QmlHarness harness;
        QVERIFY2(harness.loadData(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 800; height: 600
                property color ground: Calm.ground
                property color jade: Calm.glowJade
                property color blue: Calm.glowBlue
                CalmBackground { anchors.fill: parent }
            })"),
                 qPrintable(harness.errors()));
        QVERIFY(harness.drawFrame());
        const QImage shown = harness.window()->grabWindow();
        // The grabbed image is measured in device pixels while the tests use view coordinates. At
        // a ratio of 2, at(400, 300) reads pixel (800, 600).
        const qreal dpr = shown.devicePixelRatio();
        const auto at = [&](int x, int y) { return shown.pixelColor(int(x * dpr), int(y * dpr)); };
        // The sum of the three channel differences, from 0 for equal colours to 765 for black
        // against white. Below, "times 3 less than" means that a pixel's distance from the tint is
        // under a third of the ground's distance from it.
        const auto apart = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        const auto ground = harness.root()->property("ground").value<QColor>();
        const auto jade = harness.root()->property("jade").value<QColor>();
        const auto blue = harness.root()->property("blue").value<QColor>();
        // The middle of the view must equal the ground exactly, so neither glow may leave even a
        // faint tint there.
        QCOMPARE(at(400, 300), ground);
        // The jade glow is centred at (760, 0) with a half-height of 189.
        QVERIFY2(apart(at(760, 2), jade) * 3 < apart(ground, jade), qPrintable(at(760, 2).name()));
        int last = 0;
        // Goes down from the glow's centre in steps of 6. The distance from the tint should grow
        // as the glow fades.
        for (int y = 2; y < 200; y += 6) {
            const int now = apart(at(760, y), jade);
            // The allowance of 2 lets colour rounding dip slightly between samples without failing
            // the test.
            QVERIFY2(now + 2 >= last, qPrintable(QStringLiteral("at %1: %2 after %3").arg(y).arg(now).arg(last)));
            last = now;
        }
        // At y = 200 the glow's half-height of 189 has been passed, so the plain ground is
        // expected again.
        QCOMPARE(at(760, 200), ground);
        // The blue one at the bottom left corner.
        QVERIFY2(apart(at(2, 597), blue) * 3 < apart(ground, blue), qPrintable(at(2, 597).name()));
    }

    void forcedAppearanceWins()
    {
        Calm calm(nullptr);
        // Polled because the portal's answer may come after the constructor has returned. The
        // light appearance forced next therefore really goes against the desktop.
        QTRY_VERIFY(calm.dark());
        calm.forceDark(false);
        QCOMPARE(calm.ink(), colour(Palette::light().ink));
        // Translucent palette entries stay translucent; the opaque card is opaque.
        QCOMPARE(calm.card().alphaF(), float(0.74));
        QCOMPARE(calm.opaqueCard().alphaF(), 1.0f);
        // An empty optional lifts the override. The theme is dark again at once, from the portal's
        // value and without a new signal.
        calm.forceDark(std::nullopt);
        QVERIFY(calm.dark());
    }

    // Sizes are the base times the scale, rounded to whole pixels with halves going up: 17 * 1.15
    // = 19.55 gives 20, 17 * 1.5 = 25.5 gives 26, and 15 * 1.15 = 17.25 gives 17. The capped
    // column stops at 20 while the uncapped one goes on to 26.
    void fontsFollowTheTextScale_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("subhead");
        QTest::addColumn<int>("cappedAvatar");
        QTest::addColumn<bool>("accessibility");
        QTest::newRow("standard") << 1.0 << 1.0 << 17 << 15 << 15 << false;
        QTest::newRow("1.15") << 1.15 << 1.15 << 20 << 17 << 17 << false;
        QTest::newRow("snaps to the nearest step") << 1.2 << 1.15 << 20 << 17 << 17 << false;
        QTest::newRow("1.5") << 1.5 << 1.5 << 26 << 23 << 20 << false;
        QTest::newRow("largest is an accessibility size") << 1.75 << 1.75 << 30 << 26 << 20 << true;
    }
    void fontsFollowTheTextScale()
    {
        QFETCH(double, asked);
        QFETCH(double, scale);
        QFETCH(int, body);
        QFETCH(int, subhead);
        QFETCH(int, cappedAvatar);
        QFETCH(bool, accessibility);
        Calm calm(nullptr);
        calm.setTextScale(asked);
        // The scale reads back as the step it snapped to, not as the number asked for: 1.2 becomes
        // 1.15.
        QCOMPARE(calm.textScale(), scale);
        QCOMPARE(calm.body().pixelSize(), body);
        QCOMPARE(calm.subhead().pixelSize(), subhead);
        QCOMPARE(calm.fontUpTo(Calm::Semibold, Calm::Subheadline, 15, Calm::XXLarge).pixelSize(), cappedAvatar);
        QCOMPARE(calm.accessibilitySize(), accessibility);
        // Plain lengths use the snapped step as well, so asking for 1.2 turns 100 into 115 and not
        // 120.
        QCOMPARE(calm.scaled(100), 100 * scale);
        // The eyebrow's tracking does not grow with the text.
        // Letter spacing is kept in 1/64 steps.
        QVERIFY(qAbs(calm.eyebrow().letterSpacing() - 1.68) < 0.02);
        QCOMPARE(calm.eyebrow().capitalization(), QFont::AllUppercase);
        // The display font is tightened, so its spacing is about -1.26, the same in each row. The
        // tolerance of 0.02 is just wider than one step of 1/64, which is 0.0156.
        QVERIFY(qAbs(calm.display().letterSpacing() + 1.26) < 0.02);
        // QFontInfo names the font really in use, not the one requested. If the family were not
        // loaded, a fallback name would show up here.
        QCOMPARE(QFontInfo(calm.bodyStrong()).family(), QStringLiteral("Albert Sans"));
    }

    // A view already on screen follows a change of text size: the fonts it
    // asks for by size, capped or not, and the theme's named fonts.
    void shownViewsFollowTheTextScale()
    {
        QmlHarness harness;
        // The fonts come from method calls, and a QML binding follows the properties it reads, not
        // what a method does inside. Passing Calm.textScale as an extra argument makes each
        // binding run again when the scale changes.
        QVERIFY2(harness.loadData(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 300; height: 200
                property var calm: Calm
                CalmText { objectName: "sized"; text: "Sized"; font: Calm.font(Calm.Regular, Calm.Body, 17, Calm.textScale) }
                CalmText { objectName: "capped"; y: 60; text: "Capped"
                           font: Calm.fontUpTo(Calm.Semibold, Calm.Subheadline, 15, Calm.XXLarge, Calm.textScale) }
                CalmButton { objectName: "button"; y: 120; text: "Approve" }
            })"),
                 qPrintable(harness.errors()));
        // This is the theme object the views themselves use. A Calm made in C++, as in the tests
        // above, would not reach them.
        auto *calm = qobject_cast<Calm *>(harness.root()->property("calm").value<QObject *>());
        QVERIFY(calm);
        // Kept so that the last line can put back the size the theme had before this test.
        const double before = calm->textScale();
        const auto pixels = [&](const char *name) {
            return harness.property(QString::fromLatin1(name), "font").value<QFont>().pixelSize();
        };
        // Sets a known starting size first, so the step to 1.75 is a real change: 17 pixels become
        // 17 * 1.75 = 29.75, rounded to 30.
        calm->setTextScale(1.0);
        QCOMPARE(pixels("sized"), 17);
        calm->setTextScale(1.75);
        QCOMPARE(pixels("sized"), 30);
        QCOMPARE(pixels("capped"), 20);
        // The button sets no font of its own here, so its label is compared with the theme's named
        // font at the new scale.
        QCOMPARE(harness.property(QStringLiteral("buttonLabel"), "font").value<QFont>().pixelSize(),
                 calm->bodyStrong().pixelSize());
        calm->setTextScale(before);
    }

    void reduceMotionFollowsTheDesktopUntilChosen()
    {
        Calm calm(nullptr);
        QVERIFY(!calm.reduceMotion());
        portal.change(interface, animations, false);
        QTRY_VERIFY(calm.reduceMotion());
        // The desktop still has animations off at this point, so a false result on the next line
        // can only come from the explicit choice.
        calm.setReduceMotion(false);
        QVERIFY(!calm.reduceMotion());
        // Removing the stored choice hands the decision back to the desktop. The next check does
        // not wait, so the theme must notice the missing key on its next read.
        QSettings().remove(QStringLiteral("vezaru.reduceMotion"));
        QVERIFY(calm.reduceMotion());
        // Shows that the theme follows the desktop again, and leaves animations on for the tests
        // after this one.
        portal.change(interface, animations, true);
        QTRY_VERIFY(!calm.reduceMotion());
    }

    // Every mapped symbol has its file, takes the asked colour and draws.
    void everySymbolDraws()
    {
        // Guards the loop below, which would pass without checking anything if the table were
        // empty.
        QVERIFY(Icons::table().size() > 40);
        for (auto it = Icons::table().begin(); it != Icons::table().end(); ++it) {
            QVERIFY2(QFile::exists(it.value()), qPrintable(it.key() + " -> " + it.value()));
            // The colour must be written into the SVG text itself, as lower-case hex, with no
            // `currentColor` left to be resolved later.
            const QByteArray svg = IconProvider::svg(it.key(), QColor(0x1B, 0x63, 0x56));
            QVERIFY2(svg.contains("#1b6356") && !svg.contains("currentColor"), qPrintable(it.key()));
            IconProvider provider;
            QSize size;
            // The id is the symbol name, a question mark and the colour as alpha, red, green and
            // blue in hex. "ff1b6356" is the same colour as above, fully opaque.
            const QImage image = provider.requestImage(it.key() + "?ff1b6356", &size, QSize(24, 24));
            QCOMPARE(size, QSize(24, 24));
            // One pixel that is not fully transparent is enough; both loops stop as soon as it is
            // found.
            bool inked = false;
            for (int y = 0; y < image.height() && !inked; ++y)
                for (int x = 0; x < image.width() && !inked; ++x)
                    inked = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(inked, qPrintable(it.key()));
        }
    }

    // Every symbol any view names is in the table.
    void viewsNameOnlyMappedSymbols()
    {
        // A symbol given to a control, or asked of the theme directly.
        static const char pattern[] = "(?:symbol\\s*:\\s*|Calm\\.icon\\(\\s*)\"([^\"]+)\"";
        // Captures a quoted name that directly follows `symbol:` or `Calm.icon(`, so `symbol:
        // "checkmark"` gives "checkmark". A name chosen by an expression, such as a condition
        // before the quotes, is not matched.
        static const QRegularExpression named(QString::fromLatin1(pattern));
        // Counts the files read, so a wrong resource path fails at the end instead of passing with
        // nothing searched.
        int views = 0;
        for (QDirIterator it(QStringLiteral(":/qt/qml/VadiziRO"), {QStringLiteral("*.qml")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++views;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = named.globalMatch(text); match.hasNext();) {
                const QString symbol = match.next().captured(1);
                // An empty file name is how the table reports a symbol it does not know. The
                // message gives both the view and the symbol.
                QVERIFY2(!Icons::file(symbol).isEmpty(), qPrintable(file.fileName() + ": " + symbol));
            }
        }
        QVERIFY(views > 0);
    }

    // A view asking for a symbol the table lacks warns, which fails a view test.
    void unmappedSymbolWarns()
    {
        // Announced before the view loads, because the warning comes during loading. The test also
        // fails if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "no icon is mapped for the symbol \"no.such.symbol\"");
        QmlHarness harness;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            CalmIcon { objectName: "icon"; symbol: "no.such.symbol" })";
        QVERIFY2(harness.loadData(qml), qPrintable(harness.errors()));
        // An unknown symbol leaves the source empty, so the view does not try to load an image
        // that is not there.
        QCOMPARE(harness.property(QStringLiteral("icon"), "source").toUrl(), QUrl());
    }

    // The icon takes the theme colour it is given.
    void iconTakesThemeColour()
    {
        QmlHarness harness;
        const QByteArray qml = R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 80; height: 40; color: "white"
                CalmIcon { objectName: "icon"; symbol: "checkmark"; color: Calm.alert; size: 32 }
            })";
        QVERIFY2(harness.loadData(qml), qPrintable(harness.errors()));
        auto *icon = harness.item(QStringLiteral("icon"));
        // The image may still be loading when the view is up. Grabbing the window earlier could
        // catch only the white background.
        QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready
        const QImage shot = harness.window()->grabWindow();
        bool alertInk = false;
        // The dark palette applies because earlier tests leave the portal's preference at dark.
        const QColor alert = Calm::colour(Palette::dark().alert);
        // The icon sits at the top left corner with a size of 32, so only that square is searched.
        for (int y = 0; y < 32 && !alertInk; ++y)
            for (int x = 0; x < 32 && !alertInk; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Edge pixels are blended with the white behind them, so one pixel within 8 of the
                // alert colour on each channel is enough.
                alertInk = qAbs(c.red() - alert.red()) < 8 && qAbs(c.green() - alert.green()) < 8
                    && qAbs(c.blue() - alert.blue()) < 8;
            }
        QVERIFY(alertInk);
        QVERIFY(harness.saveScreen(QStringLiteral("icon-alert")));
    }
};

// The classes with Q_OBJECT are defined in this source file and not in a header, so the moc output
// is included after them.
VEZARU_TEST_GUI_MAIN(TestTheme)
#include "tst_theme.moc"
