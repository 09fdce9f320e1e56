#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "SimulatedRun.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/HomeArea.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// The microphone, driven by the test.
class HomeScriptedVoice : public DictationSource
{
public:
    bool recording = false;
    bool isRecording() const override { return recording; }
    void start() override
    {
        recording = true;
        Q_EMIT recordingChanged();
    }
    void stop() override
    {
        if (!recording)
            return;
        recording = false;
        Q_EMIT recordingChanged();
    }
};

const QByteArray stackView = R"(
import QtQuick
import VadiziRO

Item {
    width: 760
    height: 1500
    property var calm: Calm
    HomeStack {
        anchors.fill: parent
    }
}
)";
const QByteArray todayView = R"(
import QtQuick
import VadiziRO

Item {
    width: 760
    height: 1300
    property var calm: Calm
    TodayPage {
        anchors.fill: parent
    }
}
)";
} // namespace

// The home stack against the stand-in's seeded home: the home page in its
// order, the talk bar sending and the reply bubble, the assistant's page and
// the day's events, in light and dark.
class TestHomeScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    AppModel &model() { return *f->model; }

    bool load(const QByteArray &view = stackView)
    {
        AppModel::setShared(f->model.get());
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(view)) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }
    Calm &calm() { return *qobject_cast<Calm *>(harness->root()->property("calm").value<QObject *>()); }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    qreal sceneY(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item ? item->mapToScene(QPointF(0, 0)).y() : -1;
    }
    bool shown(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isVisible() && item->height() > 0;
    }
    // The texts of the messages shown under an item (delegates are items, not children).
    static QStringList textsUnder(QQuickItem *item)
    {
        QStringList out;
        if (!item)
            return out;
        if (item->objectName() == QLatin1String("chiefMessageText"))
            out << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            out << textsUnder(child);
        return out;
    }
    // True once every image under the item (the icons, drawn anew per colour) has loaded.
    static bool imagesReady(QQuickItem *item)
    {
        if (item->isVisible() && item->metaObject()->indexOfProperty("sourceSize") >= 0
            && item->property("status").toInt() == 2)
            return false;
        const auto children = item->childItems();
        return std::all_of(children.begin(), children.end(), [](QQuickItem *child) { return imagesReady(child); });
    }
    // Both looks of the screen as it stands.
    void pictures(const QString &name)
    {
        QQuickItem *top = harness->window()->contentItem();
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            QTRY_VERIFY(imagesReady(top));
            // Let running turns (the chevrons) come to rest.
            QTest::qWait(300);
            QVERIFY(harness->saveScreen(QStringLiteral("home/") + name
                                        + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"))));
        }
        calm().forceDark(false);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        model().windowOnScreen = [] { return true; };
    }
    void cleanup()
    {
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
    }

    void beforeTheHomeArrivesTheDayIsLoading()
    {
        QVERIFY(load());
        QVERIFY(shown(QStringLiteral("homeLoading")));
        QVERIFY(!shown(QStringLiteral("chiefLine")));
        QVERIFY(harness->click(QStringLiteral("homeAccount")));
        QVERIFY(model().showAccount());
        QVERIFY(shown(QStringLiteral("accountSheet")));
        QVERIFY(harness->click(QStringLiteral("accountSheetClose")));
        QVERIFY(!model().showAccount());
        pictures(QStringLiteral("home-loading"));
    }

    void theHomePageShowsItsPartsInOrder()
    {
        f->signIn();
        QVERIFY(load());
        QCOMPARE(text(QStringLiteral("homeGreeting")), QStringLiteral("Good morning, Ada."));
        QCOMPARE(harness->property(QStringLiteral("avatarLetter"), "text").toString(), QStringLiteral("A"));
        QCOMPARE(text(QStringLiteral("chiefLineText")), model().home()->chiefText());
        QVERIFY(shown(QStringLiteral("homeCard")));
        QVERIFY(shown(QStringLiteral("homeMore")));
        QVERIFY(shown(QStringLiteral("homeGoal_g-launch")));
        QVERIFY(!shown(QStringLiteral("homeLoading")));
        // Greeting, line, card, the list, then the goals, top to bottom.
        const QStringList order{QStringLiteral("homeGreeting"),     QStringLiteral("chiefLine"),
                                QStringLiteral("homeCard"),         QStringLiteral("homeMore"),
                                QStringLiteral("homeGoalsHeading"), QStringLiteral("homeGoal_g-launch"),
                                QStringLiteral("homeGoal_g-10k"),   QStringLiteral("homeGoal_g-lisbon")};
        // The rows settle into the held order (with a move when motion is on).
        for (int i = 1; i < order.size(); ++i)
            QTRY_VERIFY2(
                sceneY(order[i - 1]) < sceneY(order[i]),
                qPrintable(order[i] + QStringLiteral(" %1 %2").arg(sceneY(order[i - 1])).arg(sceneY(order[i]))));
        QCOMPARE(text(QStringLiteral("talkOpenText")), QStringLiteral("Talk to Juniper"));
        pictures(QStringLiteral("home"));

        QVERIFY(harness->click(QStringLiteral("homeGoal_g-lisbon")));
        QCOMPARE(model().route(), QList<GoalRoute>{GoalRoute::goal(QStringLiteral("g-lisbon"))});
        QCOMPARE(text(QStringLiteral("homePageTitle")), QStringLiteral("Save £3,000 for the Lisbon trip"));
        QVERIFY(harness->click(QStringLiteral("homeBack")));
        QVERIFY(model().route().isEmpty());
        QVERIFY(harness->click(QStringLiteral("homeNewGoal")));
        QCOMPARE(model().sheet()->id(), QStringLiteral("new"));
    }

    void theTalkBarSendsAndTheChiefPageShowsTheReply()
    {
        f->signIn();
        HomeScriptedVoice voice;
        model().home()->talk()->setDictation(&voice);
        QVERIFY(load());
        QVERIFY(harness->click(QStringLiteral("talkMicrophone")));
        QVERIFY(voice.recording);
        Q_EMIT voice.heard(QStringLiteral("Plan my week"));
        QVERIFY(harness->click(QStringLiteral("talkMicrophone")));
        QVERIFY(model().home()->talk()->waiting());
        SimulatedRun run(*f);
        for (int i = 0; i < 20 && !model().home()->talk()->replied(); ++i)
            run.runFor(1.5);
        QTRY_VERIFY(shown(QStringLiteral("talkReplied")));
        QCOMPARE(text(QStringLiteral("talkRepliedText")), QStringLiteral("Juniper replied."));
        pictures(QStringLiteral("home-replied"));

        QVERIFY(harness->click(QStringLiteral("talkOpenReply")));
        QCOMPARE(model().route(), QList<GoalRoute>{GoalRoute::chief()});
        QVERIFY(!model().chiefFocus());
        QTRY_VERIFY(shown(QStringLiteral("chiefPage")));
        QCOMPARE(text(QStringLiteral("homePageTitle")), QStringLiteral("Juniper"));
        QCOMPARE(text(QStringLiteral("chiefName")), QStringLiteral("Juniper"));
        QTRY_VERIFY(harness->find(QStringLiteral("chiefMessages")));
        QTRY_VERIFY2(
            textsUnder(harness->item(QStringLiteral("chiefMessages"))).contains(QStringLiteral("On it: Plan my week")),
            qPrintable(textsUnder(harness->item(QStringLiteral("chiefMessages"))).join(u'|')));
        QVERIFY(textsUnder(harness->item(QStringLiteral("chiefMessages"))).contains(QStringLiteral("Plan my week")));
        pictures(QStringLiteral("chief-page-reply"));
        model().home()->talk()->setDictation(nullptr);
    }
};

VEZARU_TEST_GUI_MAIN(TestHomeScreens)
#include "tst_homescreens.moc"
