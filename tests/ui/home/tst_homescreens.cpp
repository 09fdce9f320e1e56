#include "BulkSeed.h"
#include "HomeViewFixture.h"
#include "MissingDependency.h"
#include "QmlHarness.h"
#include "SimulatedRun.h"
#include "SpokenAudio.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/goals/GoalGridState.h"
#include "app/home/HomeArea.h"
#include "app/nav/AppNav.h"
#include "groups/GroupsModel.h"
#include "base/TextScale.h"
#include "voice/VoiceInput.h"

#include <QAccessible>
#include <QJsonArray>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>

// The home stack against the stand-in's seeded home: the home page in its
// order, the talk bar sending and the reply bubble, the assistant's page and
// the day's events, in light and dark.
class TestHomeScreens : public QObject, public HomeViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        makeModel();
    }
    void cleanup() { dropViewAndModel(); }

    void beforeTheHomeArrivesTheDayIsLoading()
    {
        QVERIFY(load());
        QVERIFY(shown(QStringLiteral("homeLoading")));
        QVERIFY(!shown(QStringLiteral("chiefLine")));
        QVERIFY(harness->click(QStringLiteral("homeAccount")));
        QVERIFY(model().showAccount());
        // The account page as a sheet, titled "Account", closed by Done.
        QTRY_VERIFY(shown(QStringLiteral("accountSheet")));
        QCOMPARE(text(QStringLiteral("accountSheetTitle")), QStringLiteral("Account"));
        QVERIFY(harness->item(QStringLiteral("accountPage")));
        QVERIFY(harness->click(QStringLiteral("accountDone")));
        QVERIFY(!model().showAccount());
        QTRY_VERIFY(!harness->item(QStringLiteral("accountSheet")));
        pictures(QStringLiteral("home-loading"));
    }

    // The home read fails: the page says so under its header, the talk bar
    // stays, and "Try again" brings the day once the service answers again.
    void aHomeThatCannotLoadSaysSoAndTriesAgain()
    {
        const QString crewPath = QStringLiteral("/api/dash/crew");
        f->server->scriptReply(crewPath, 503, "{}", 1000);
        f->signIn();
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("homeFailed")));
        QVERIFY(text(QStringLiteral("homeFailedText")).startsWith(QStringLiteral("Could not load your goals just now. ")));
        QVERIFY(!shown(QStringLiteral("homeLoading")));
        QVERIFY(!shown(QStringLiteral("chiefLine")));
        QVERIFY(!shown(QStringLiteral("homeCard")));
        QVERIFY(shown(QStringLiteral("homeGreeting")));
        QVERIFY(shown(QStringLiteral("talkOpen")));
        pictures(QStringLiteral("home-failed"));

        f->server->clearScripts();
        QVERIFY(harness->click(QStringLiteral("homeFailedButton")));
        QTRY_VERIFY(shown(QStringLiteral("homeCard")));
        QVERIFY(!shown(QStringLiteral("homeFailed")));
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
        QVERIFY(shown(QStringLiteral("goalCell_g-launch")));
        QVERIFY(!shown(QStringLiteral("homeLoading")));
        // Greeting, line, card, the list, then the goals, top to bottom.
        const QStringList order{QStringLiteral("homeGreeting"),     QStringLiteral("chiefLine"),
                                QStringLiteral("homeCard"),         QStringLiteral("homeMore"),
                                QStringLiteral("homeGoalsHeading"), QStringLiteral("goalCell_g-launch")};
        for (int i = 1; i < order.size(); ++i)
            QTRY_VERIFY2(
                sceneY(order[i - 1]) < sceneY(order[i]),
                qPrintable(order[i] + QStringLiteral(" %1 %2").arg(sceneY(order[i - 1])).arg(sceneY(order[i]))));
        // Three faces side by side in the held order, then the new-goal tile under them.
        const QStringList cells{QStringLiteral("goalCell_g-launch"), QStringLiteral("goalCell_g-10k"),
                                QStringLiteral("goalCell_g-lisbon")};
        for (int i = 1; i < cells.size(); ++i) {
            QTRY_COMPARE(sceneY(cells[i]), sceneY(cells[0]));
            QVERIFY(sceneX(cells[i - 1]) < sceneX(cells[i]));
        }
        QVERIFY(sceneY(QStringLiteral("newGoalTile")) > sceneY(cells[0]));
        QCOMPARE(harness->property(QStringLiteral("goalCellStatus_g-launch"), "word").toString(),
                 QStringLiteral("Needs you"));
        QCOMPARE(text(QStringLiteral("talkOpenText")), QStringLiteral("Talk to Juniper"));
        pictures(QStringLiteral("home"));

        QVERIFY(harness->click(QStringLiteral("goalCell_g-lisbon")));
        QCOMPARE(model().route(), QList<Route>{Route::goal(QStringLiteral("g-lisbon"))});
        QCOMPARE(text(QStringLiteral("homePageTitle")), QStringLiteral("Save £3,000 for the Lisbon trip"));
        QVERIFY(harness->click(QStringLiteral("homeBack")));
        QVERIFY(model().route().isEmpty());
        QVERIFY(harness->click(QStringLiteral("homeNewGoal")));
        QCOMPARE(model().sheet()->id(), QStringLiteral("new"));
    }

    // The window's home page lists the goals at every text size: each row with
    // its status word and due line under a divider; at the service's goal cap
    // the last tile counts the goals and opens the note that names the cap.
    void theWindowListsTheGoalsAndNamesTheCap()
    {
        f->signIn();
        QVERIFY(load(windowHome));
        QTRY_VERIFY(shown(QStringLiteral("goalGridRow_g-launch")));
        QCOMPARE(harness->property(QStringLiteral("goalGrid"), "layout").toInt(), int(GoalGridState::Layout::List));
        QVERIFY(!harness->item(QStringLiteral("goalCell_g-launch")));
        // The window's sidebar lists the groups: the home makes none of its own.
        QVERIFY(!harness->item(QStringLiteral("homeGroups")));
        QCOMPARE(harness->property(QStringLiteral("goalRowStatus_g-launch"), "word").toString(),
                 QStringLiteral("Needs you"));
        QCOMPARE(harness->property(QStringLiteral("goalRowStatus_g-lisbon"), "word").toString(),
                 QStringLiteral("Quiet lately"));
        QVERIFY(sceneY(QStringLiteral("goalGridRow_g-launch")) < sceneY(QStringLiteral("goalGridRow_g-10k")));
        QCOMPARE(text(QStringLiteral("newGoalTileLabel")), QStringLiteral("New goal"));
        pictures(QStringLiteral("home-window-goals"));

        model().crew()->mutate([](HomePayload &payload) { payload.counts.max = payload.counts.active; });
        QTRY_COMPARE(text(QStringLiteral("newGoalTileLabel")), QStringLiteral("3 goals"));
        QVERIFY(harness->click(QStringLiteral("newGoalTile")));
        QTRY_VERIFY(shown(QStringLiteral("fullNote")));
        QVERIFY(!model().sheet());
        QCOMPARE(text(QStringLiteral("fullNoteText")),
                 QStringLiteral("You have 3 goals, the most Juniper can run well. Finish or pause one to start "
                                "another."));
        pictures(QStringLiteral("home-full-note"));
        QVERIFY(harness->click(QStringLiteral("sheetClose")));
        QTRY_VERIFY(!harness->item(QStringLiteral("fullNote")));
        // "New goal" in the heading still opens the sheet at the cap.
        QVERIFY(harness->click(QStringLiteral("homeNewGoal")));
        QCOMPARE(model().sheet()->id(), QStringLiteral("new"));
    }

    // Thirty goals in a sidebar 600 high: the groups below the goal rows could
    // only be below the fold, so they are made after the first frame, whenever
    // the groups came; then they are there.
    void theSidebarsGroupsBelowTheFoldComeAfterTheFirstFrame()
    {
        BulkSeed::apply(f->server->state(), {0, 30, 0});
        f->signIn();
        QTRY_VERIFY(model().groups()->available());
        const std::unique_ptr<QObject> made = windowWith(QStringLiteral("HomeSidebar"), 300, 600);
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        QVERIFY(window);
        QObject *section = QmlHarness::findIn(window->contentItem(), QStringLiteral("groupsSection"));
        QVERIFY(section);
        const auto groupsMade = [section] { return section->property("kind").toInt() != int(AppNav::Page::None); };
        int madeAtFirstFrame = -1;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (madeAtFirstFrame < 0)
                madeAtFirstFrame = groupsMade();
        });
        window->show();
        QTRY_VERIFY(madeAtFirstFrame >= 0);
        QCOMPARE(madeAtFirstFrame, 0);
        QTRY_VERIFY(groupsMade());
    }

    // Thirty goals in a window 600 high: the rows that cannot be on the first
    // frame are not made before it, yet that frame holds every row it shows;
    // after it every row is there, in order. Made below the fold, they move
    // nothing the person sees: the tap guard holds no tap for them.
    void aLongGoalListMakesTheRowsBelowTheFoldAfterTheFirstFrame()
    {
        BulkSeed::apply(f->server->state(), {0, 30, 0});
        f->signIn();
        const auto goals = [this] {
            const HomeStore *crew = model().crew();
            return crew && crew->value() ? int(crew->value()->goals.size()) : -1;
        };
        QTRY_COMPARE(goals(), 30);
        const std::unique_ptr<QObject> made = windowWith(QStringLiteral("HomePage"), 800, 600);
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        QVERIFY(window);
        const auto listRows = [window] {
            QList<QQuickItem *> found;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                if (item->objectName().startsWith(QLatin1String("goalGridRow_")))
                    found << item;
                for (QQuickItem *child : item->childItems())
                    walk(child);
            };
            walk(window->contentItem());
            // In the list's order.
            std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
                return a->mapToScene(QPointF(0, 0)).y() < b->mapToScene(QPointF(0, 0)).y();
            });
            return found;
        };
        int firstFrameRows = -1;
        qreal lastBottom = 0;
        bool tileAtFirstFrame = true;
        bool winsAtFirstFrame = true;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (firstFrameRows >= 0)
                return;
            // Past any hold from before this frame (the page laid out while
            // the window was not shown yet); the rows below the fold come after.
            f->clock->advance(1.0);
            const QList<QQuickItem *> all = listRows();
            firstFrameRows = int(all.size());
            if (!all.isEmpty())
                lastBottom = all.back()->mapToScene(QPointF(0, all.back()->height())).y();
            tileAtFirstFrame = QmlHarness::findIn(window->contentItem(), QStringLiteral("newGoalTile"));
            winsAtFirstFrame = QmlHarness::findIn(window->contentItem(), QStringLiteral("winsRow"));
        });
        window->show();
        QTRY_VERIFY(firstFrameRows >= 0);
        const QObject *grid = QmlHarness::findIn(window->contentItem(), QStringLiteral("goalGrid"));
        QVERIFY(grid);
        const int count = grid->property("grid").value<QObject *>()->property("count").toInt();
        // Some rows wait, and none of them would have been in view: the last
        // row made reaches the window's foot.
        QVERIFY(firstFrameRows > 0);
        QVERIFY2(firstFrameRows < count, qPrintable(QString::number(firstFrameRows)));
        QVERIFY2(lastBottom >= window->height(), qPrintable(QString::number(lastBottom)));
        const auto spaced = [&listRows, count] {
            const QList<QQuickItem *> after = listRows();
            for (qsizetype n = 1; n < after.size(); ++n) {
                if (after[n]->mapToScene(QPointF(0, 0)).y() < after[n - 1]->mapToScene(QPointF(0, 0)).y() + 80)
                    return false;
            }
            return after.size() == count;
        };
        QTRY_VERIFY(spaced());
        // The new-goal tile under the last row was below the fold too: it came
        // with the rows, under them.
        QVERIFY(!tileAtFirstFrame);
        const auto *tile = qobject_cast<QQuickItem *>(QmlHarness::findIn(window->contentItem(), QStringLiteral("newGoalTile")));
        QTRY_VERIFY(tile && tile->isVisible());
        QVERIFY(tile->mapToScene(QPointF(0, 0)).y() > listRows().back()->mapToScene(QPointF(0, 80)).y());
        // So was the Wins line under the list.
        QVERIFY(!winsAtFirstFrame);
        QTRY_VERIFY(QmlHarness::findIn(window->contentItem(), QStringLiteral("winsRow")));
        // Once the page has measured them (the model's clock stands still, so
        // a hold would last), no tap is held.
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(drawn.wait());
        QVERIFY(!model().listSettling());
        QVERIFY(!model().isTapHeld(TapGuard::Verb::Approve, std::nullopt));
    }

    // A list that ends above the window's foot shows the new-goal tile under
    // its last row in the first frame, as it shows the rows.
    void aShortGoalListShowsItsTileInTheFirstFrame()
    {
        f->signIn();
        QTRY_VERIFY(model().crew() && model().crew()->value());
        const std::unique_ptr<QObject> made = windowWith(QStringLiteral("HomePage"), 800, 1400);
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        QVERIFY(window);
        bool drawn = false;
        qreal tileAtFirstFrame = -1;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (drawn)
                return;
            drawn = true;
            const auto *tile = qobject_cast<QQuickItem *>(QmlHarness::findIn(window->contentItem(), QStringLiteral("newGoalTile")));
            if (tile && tile->isVisible())
                tileAtFirstFrame = tile->mapToScene(QPointF(0, 0)).y();
        });
        window->show();
        QTRY_VERIFY(drawn);
        const QObject *grid = QmlHarness::findIn(window->contentItem(), QStringLiteral("goalGrid"));
        QVERIFY(grid);
        QCOMPARE(grid->property("layout").toInt(), int(GoalGridState::Layout::List));
        QVERIFY(grid->property("grid").value<QObject *>()->property("count").toInt() > 0);
        QVERIFY(tileAtFirstFrame > 0);
        QVERIFY(tileAtFirstFrame < window->height());
    }

    // The phone's home shows faces in three columns, two as the text grows,
    // and a list at the accessibility sizes; nothing in it is cut.
    void thePhoneHomeGoalsFollowTheTextSize_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<GoalGridState::Layout>("layout");
        QTest::addColumn<QString>("first");
        QTest::newRow("standard") << 1.0 << GoalGridState::Layout::Three << "goalCell_g-launch";
        QTest::newRow("extra extra large") << 1.3 << GoalGridState::Layout::Two << "goalCell_g-launch";
        QTest::newRow("largest") << TextScale::steps.back() << GoalGridState::Layout::List << "goalGridRow_g-launch";
    }
    void thePhoneHomeGoalsFollowTheTextSize()
    {
        QFETCH(double, scale);
        QFETCH(GoalGridState::Layout, layout);
        QFETCH(QString, first);
        f->signIn();
        QVERIFY(load(phoneStack));
        calm().setTextScale(scale);
        QTRY_COMPARE(harness->property(QStringLiteral("goalGrid"), "layout").toInt(), int(layout));
        QTRY_VERIFY(shown(first));
        if (layout == GoalGridState::Layout::Two) {
            // The grid lays out its new columns when next drawn.
            QTRY_VERIFY(sceneY(QStringLiteral("goalCell_g-lisbon")) > sceneY(QStringLiteral("goalCell_g-launch")));
            QCOMPARE(sceneY(QStringLiteral("goalCell_g-10k")), sceneY(QStringLiteral("goalCell_g-launch")));
        }
        QQuickItem *flick = harness->item(QStringLiteral("homeScroller"));
        QVERIFY(flick);
        const auto *content = flick->property("contentItem").value<QQuickItem *>();
        const qreal goalsTop = harness->item(QStringLiteral("homeGoals"))->mapToItem(content, QPointF()).y();
        flick->setProperty("contentY", std::max(0.0, goalsTop - 40));
        QVERIFY(harness->drawFrame());
        pictures(QStringLiteral("home-phone-goals-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        calm().setTextScale(1.0);
    }

    // Under the goals, the line about the wins: counts, or the goal finished
    // this week with its helper's face; nothing without any. It opens the sheet.
    void theWinsRowSumsUpAndOpensTheShelf_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<int>("paused");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("window, finished a while ago") << "window" << 12 << 0 << "1 done" << "1 done";
        QTest::newRow("window, done and paused") << "window" << 12 << 2 << "1 done \u00b7 2 paused"
                                                 << "1 done, 2 paused";
        QTest::newRow("phone, finished yesterday") << "phone" << 1 << 0 << "Latest: " << "Latest: ";
        QTest::newRow("phone, nothing finished or paused") << "phone" << -1 << 0 << "" << "";
    }
    void theWinsRowSumsUpAndOpensTheShelf()
    {
        QFETCH(QString, view);
        QFETCH(int, daysAgo);
        QFETCH(int, paused);
        QFETCH(QString, line);
        QFETCH(QString, spoken);
        f->signIn();
        model().crew()->mutate([&](HomePayload &payload) {
            const QDate today = QDate::fromString(payload.today, Qt::ISODate);
            if (daysAgo < 0) {
                payload.closed.clear();
                payload.counts.done = 0;
            } else {
                payload.closed[0].at = today.addDays(-daysAgo).toString(Qt::ISODate);
            }
            payload.counts.paused = paused;
        });
        QVERIFY(load(view == u"window" ? windowHome : phoneStack));
        QTRY_VERIFY(shown(QStringLiteral("newGoalTile")));
        if (line.isEmpty()) {
            QVERIFY(!shown(QStringLiteral("winsRow")));
            return;
        }
        QTRY_VERIFY(shown(QStringLiteral("winsRow")));
        QVERIFY(text(QStringLiteral("winsRowText")).startsWith(line));
        QVERIFY(sceneY(QStringLiteral("winsRow")) > sceneY(QStringLiteral("newGoalTile")));
        QCOMPARE(shown(QStringLiteral("winsRowFace")), line.startsWith(QStringLiteral("Latest")));
        QVERIFY(accessibleName(QStringLiteral("winsRow")).startsWith(spoken));
        QVERIFY(!accessibleName(QStringLiteral("winsRow")).contains(QStringLiteral(" \u00b7 ")));
        QQuickItem *flick = harness->item(QStringLiteral("homeScroller"));
        flick->setProperty("contentY",
                           std::max<qreal>(0, flick->property("contentHeight").toReal() - flick->height()));
        pictures(QStringLiteral("home-wins-")
                 + QString::fromLatin1(QTest::currentDataTag()).remove(u',').replace(u' ', u'-'));
        QVERIFY(harness->click(QStringLiteral("winsRow")));
        QCOMPARE(model().sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::Wins)));
    }

    // What scrolls under the talk bar and under the assistant's tray never
    // shows through them: both are filled with the opaque card colour, in
    // either appearance.
    void theTalkBarAndTheTrayAreOpaque()
    {
        f->signIn();
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("talkBarFill")));
        QQuickItem *scroller = harness->item(QStringLiteral("homeScroller"));
        QVERIFY(scroller);
        // Rows under the bar.
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() / 3);
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            QCOMPARE(harness->property(QStringLiteral("talkBarFill"), "color").value<QColor>(), calm().opaqueCard());
            QCOMPARE(calm().opaqueCard().alpha(), 255);
        }
        calm().forceDark(false);
        pictures(QStringLiteral("home-talk-bar-over-rows"));
        model().setRoute({Route::chief()});
        QTRY_VERIFY(shown(QStringLiteral("needsYouTrayFill")));
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            QCOMPARE(harness->property(QStringLiteral("needsYouTrayFill"), "color").value<QColor>(),
                     calm().opaqueCard());
        }
        calm().forceDark(false);
        pictures(QStringLiteral("chief-page-tray"));
    }

    void theTalkBarSendsAndTheChiefPageShowsTheReply()
    {
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        QVERIFY(said);
        FedMicrophone mic;
        mic.format = said->format;
        mic.plugInto(*model().speech());
        VoiceInput *voice = model().home()->talk()->voice();
        QString heard;
        connect(voice, &VoiceInput::heard, this, [&](const QString &text, bool settled) {
            if (settled)
                heard = text;
        });
        f->signIn();
        QVERIFY(load());
        QVERIFY(harness->click(QStringLiteral("talkMicrophone")));
        QTRY_VERIFY_WITH_TIMEOUT(voice->isRecording(), 90000);
        QCOMPARE(model().home()->talk()->microphoneLabel(), QStringLiteral("Stop and send to Juniper"));
        pictures(QStringLiteral("home-talk-listening"));
        mic.feed->push(said->pcm + said->silence(1.0));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 90000);
        QVERIFY(harness->click(QStringLiteral("talkMicrophone")));
        QVERIFY(model().home()->talk()->waiting());
        SimulatedRun run(*f);
        for (int i = 0; i < 20 && !model().home()->talk()->replied(); ++i)
            run.runFor(1.5);
        QTRY_VERIFY(shown(QStringLiteral("talkReplied")));
        QCOMPARE(text(QStringLiteral("talkRepliedText")), QStringLiteral("Juniper replied."));
        pictures(QStringLiteral("home-replied"));

        QVERIFY(harness->click(QStringLiteral("talkOpenReply")));
        QCOMPARE(model().route(), QList<Route>{Route::chief()});
        QVERIFY(!model().chiefFocus());
        QTRY_VERIFY(shown(QStringLiteral("chiefPage")));
        QCOMPARE(text(QStringLiteral("homePageTitle")), QStringLiteral("Juniper"));
        QCOMPARE(text(QStringLiteral("chiefName")), QStringLiteral("Juniper"));
        QTRY_VERIFY(harness->find(QStringLiteral("messageList")));
        QTRY_VERIFY2(
            textsUnder(harness->item(QStringLiteral("messageList"))).contains(QStringLiteral("On it: ") + heard),
            qPrintable(textsUnder(harness->item(QStringLiteral("messageList"))).join(u'|')));
        QVERIFY(textsUnder(harness->item(QStringLiteral("messageList"))).contains(heard));
        pictures(QStringLiteral("chief-page-reply"));
    }

private:
    // A window `width` by `height` filled by the view `type`, made in a fresh
    // harness over the fixture's model; null (with the reason logged) when it
    // does not build.
    std::unique_ptr<QObject> windowWith(const QString &type, int width, int height)
    {
        AppModel::setShared(f->model.get());
        harness = std::make_unique<QmlHarness>();
        QQmlComponent component(&harness->engine());
        component.setData(QStringLiteral("import QtQuick\nimport VadiziRO\nWindow {\n    width: %1\n    height: %2\n"
                                         "    %3 {\n        anchors.fill: parent\n    }\n}\n")
                              .arg(width)
                              .arg(height)
                              .arg(type)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/%1Window.qml").arg(type)));
        std::unique_ptr<QObject> made(component.create());
        if (!qobject_cast<QQuickWindow *>(made.get()))
            qWarning().noquote() << component.errorString();
        return made;
    }
};

VEZARU_TEST_GUI_MAIN(TestHomeScreens)
#include "tst_homescreens.moc"
