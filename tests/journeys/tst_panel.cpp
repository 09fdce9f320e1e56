#include "JourneyCase.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QSettings>
#include <QTest>

// A person on a desktop with a tray, whose account has no home page (the tab
// layout): opens the tray's panel, reads its cards and goes into the window
// by each of the panel's keys; on Today reads the steps due and marks one
// done from the keyboard; in the settings makes the text bigger and turns
// motion down, quits from the panel, and finds both choices again after a new
// start.
class TestPanel : public JourneyCase
{
    Q_OBJECT
    QString assistant; // the assistant's name, as the talk button says it
    int sizeLineHeight = 0; // the settings' text-size line at the actual size

    static Find panel() { return {QStringLiteral("Vezaru"), QStringLiteral("panel")}; }
    static Find inPanel(const QString &name) { return Find::button(name, QStringLiteral("Vezaru")); }
    static Find sidebarRow(const QString &words) { return Find::buttonWith(words, QStringLiteral("Sidebar")); }
    static Find sizeLine() { return Find::words(QStringLiteral("Text size, ")); }
    static Find motionSwitch() { return {QStringLiteral("Reduce motion"), QStringLiteral("check box")}; }

    // With PANEL_OUTLINE set, what the screen shows goes to the log.
    void outline(const QString &screen)
    {
        if (qEnvironmentVariableIsSet("PANEL_OUTLINE"))
            qInfo().noquote() << QStringLiteral("%1:\n").arg(screen) + journey.tree().outline(-1, 2000);
    }

    // Opens the panel from the tray and waits until it has the keyboard, on
    // its open button as it always starts.
    bool openPanel()
    {
        return journey.pressTrayItem() && journey.waitShows(panel())
            && journey.waitFor(QStringLiteral("the panel's “Open Vezaru” to have the keyboard"),
                               [&](const AtspiTree &tree) {
                                   const int at = tree.focused();
                                   journey.saw(at < 0 ? QStringLiteral("nothing focused") : tree.nodes.at(at).label());
                                   return at >= 0 && tree.nodes.at(at).name == u"Open Vezaru"
                                       && tree.isBelow(at, journey.locate(tree, panel()));
                               });
    }
    // The window shows the section whose sidebar row names `title`, chosen,
    // in front with the keyboard, and the panel has closed.
    bool windowShows(const QString &title)
    {
        return journey.waitGone(panel())
            && journey.waitFor(QStringLiteral("the window in front on “%1”").arg(title), [&](const AtspiTree &tree) {
                   const int row = journey.locate(tree, sidebarRow(title));
                   const int window = tree.find(Journey::windowTitle(), QStringLiteral("frame"));
                   journey.saw(QStringLiteral("row %1, window %2")
                                   .arg(row < 0 ? QStringLiteral("missing") : tree.nodes.at(row).label(),
                                        window < 0 || !tree.nodes.at(window).has(AtspiState::Active)
                                            ? QStringLiteral("not active")
                                            : QStringLiteral("active")));
                   return row >= 0 && tree.nodes.at(row).has(AtspiState::Selected) && window >= 0
                       && tree.nodes.at(window).has(AtspiState::Active);
               });
    }
    // Presses `keys` in the panel and waits for the window on `title`.
    bool panelKey(const QString &keys, const QString &title)
    {
        return openPanel() && journey.key(keys) && windowShows(title);
    }

    // The settings' file on this desktop, read as the program reads it.
    QVariant stored(const QString &key) const
    {
        QDirIterator files(journey.desktop.home() + QStringLiteral("/.config"), {QStringLiteral("*.conf")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QSettings settings(files.next(), QSettings::IniFormat);
            if (settings.contains(key))
                return settings.value(key);
        }
        return {};
    }

    // A step's status as the stand-in's plans hold it.
    QString taskStatus(const QString &goalId, const QString &taskId) const
    {
        const QJsonArray goals
            = journey.server->state().payload(QStringLiteral("goals")).value(QLatin1String("goals")).toArray();
        for (const QJsonValue &goal : goals) {
            if (goal.toObject().value(QLatin1String("id")).toString() != goalId)
                continue;
            for (const QJsonValue &task : goal.toObject().value(QLatin1String("tasks")).toArray())
                if (task.toObject().value(QLatin1String("id")).toString() == taskId)
                    return task.toObject().value(QLatin1String("status")).toString();
        }
        return {};
    }

    // The keyboard's place, for a message.
    QString focusedLabel()
    {
        const AtspiTree now = journey.tree();
        const int at = now.focused();
        return at < 0 ? QStringLiteral("nothing") : now.nodes.at(at).label();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp({.tray = true}), journey.why());
        journey.server->state().setServesHome(false);
        assistant = journey.server->state().account().assistantName;
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(sidebarRow(QStringLiteral("Today"))), journey.why());
    }

    // The panel from the tray: what its cards say, and each of its keys.
    void panelFromTray()
    {
        QVERIFY2(openPanel(), journey.why());
        outline(QStringLiteral("the panel"));
        QVERIFY2(journey.audit(QStringLiteral("the tray panel")), journey.why());
        // Tab goes round inside the panel, which keeps the keyboard; its quit
        // and settings buttons never take it (their keys are Ctrl+Q and Ctrl+,).
        const bool inMainWindow = false;
        QVERIFY2(journey.tabRound(QStringLiteral("the tray panel"), panel(), inMainWindow, 60,
                                  {QStringLiteral("Quit Vezaru"), QStringLiteral("Settings")}),
                 journey.why());

        // The cards say what waits and what is next, and where they lead.
        const AtspiTree tree = journey.tree();
        const int root = journey.locate(tree, panel());
        QList<int> cards;
        for (const int at : tree.below(root))
            if (tree.nodes.at(at).role == u"push button" && tree.nodes.at(at).description.startsWith(u"Opens "))
                cards.append(at);
        QCOMPARE(cards.size(), 2);
        const AtspiNode &waiting = tree.nodes.at(cards.at(0));
        const AtspiNode &next = tree.nodes.at(cards.at(1));
        QCOMPARE(waiting.description, QStringLiteral("Opens Today"));
        QCOMPARE(next.description, QStringLiteral("Opens Goals"));
        QVERIFY2(waiting.name.contains(u"waiting"), qPrintable(waiting.label()));
        QVERIFY2(!next.name.isEmpty(), qPrintable(next.label()));
        // While the panel is up the tray item shows no tooltip, which would
        // cover the panel's header.
        QTRY_VERIFY2_WITH_TIMEOUT(journey.desktop.tray()->toolTip(journey.trayItem()).isEmpty(),
                                  qPrintable(journey.desktop.tray()->toolTip(journey.trayItem())), 5000);
        QVERIFY2(tree.find(QStringLiteral("Talk to ") + assistant, QStringLiteral("push button"), root) >= 0,
                 qPrintable(tree.outline(root)));
        QVERIFY2(tree.find(QStringLiteral("Settings"), QStringLiteral("push button"), root) >= 0,
                 qPrintable(tree.outline(root)));
        QVERIFY2(tree.find(QStringLiteral("Quit Vezaru"), QStringLiteral("push button"), root) >= 0,
                 qPrintable(tree.outline(root)));
        // The round ended one stop past the open button: Backtab goes back to
        // it, and Return on it opens the window where it was.
        QVERIFY2(journey.key(QStringLiteral("shift+Tab")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the panel's “Open Vezaru” to have the keyboard again"),
                                 [&](const AtspiTree &tree) {
                                     const int at = tree.focused();
                                     journey.saw(at < 0 ? QStringLiteral("nothing focused") : tree.nodes.at(at).label());
                                     return at >= 0 && at == journey.locate(tree, inPanel(QStringLiteral("Open Vezaru")));
                                 }),
                 journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(windowShows(QStringLiteral("Today")), journey.why());
        // With the panel gone the tray item says the same as the waiting card.
        QTRY_VERIFY2_WITH_TIMEOUT(journey.desktop.tray()->toolTip(journey.trayItem()).contains(waiting.name),
                                  qPrintable(journey.desktop.tray()->toolTip(journey.trayItem())), 5000);

        // Escape closes the panel.
        QVERIFY2(openPanel(), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(panel()), journey.why());

        // Each key goes to its place; the window comes to the front.
        QVERIFY2(panelKey(QStringLiteral("ctrl+2"), QStringLiteral("Goals")), journey.why());
        QVERIFY2(panelKey(QStringLiteral("ctrl+3"), QStringLiteral("Talk")), journey.why());
        QVERIFY2(panelKey(QStringLiteral("ctrl+comma"), QStringLiteral("Account")), journey.why());
        QVERIFY2(panelKey(QStringLiteral("ctrl+o"), QStringLiteral("Account")), journey.why());
        QVERIFY2(panelKey(QStringLiteral("ctrl+1"), QStringLiteral("Today")), journey.why());
    }

    // Today from the window's keyboard: the steps due read as one line each,
    // and "Mark done" on one, pressed from the keyboard, reaches the service.
    void today()
    {
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+3")), journey.why());
        QVERIFY2(windowShows(QStringLiteral("Talk")), journey.why());
        QVERIFY2(journey.tabTo(sidebarRow(QStringLiteral("Today")), 40), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(windowShows(QStringLiteral("Today")), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral(" more due in Goals"))), journey.why());
        outline(QStringLiteral("today"));
        QVERIFY2(journey.audit(QStringLiteral("Today")), journey.why());

        // Three steps due today, each one line with its goal and "today",
        // and the overdue fourth left to the goals.
        const QStringList today{QStringLiteral("Post the staging link to the launch team"),
                                QStringLiteral("Move this month's £400 into the trip pot"),
                                QStringLiteral("Tempo run, 5 km at 5:20 per km")};
        AtspiTree tree = journey.tree();
        for (const QString &title : today) {
            const int row = journey.locate(tree, {title + QStringLiteral(", "), QStringLiteral("list item"), {}, true});
            QVERIFY2(row >= 0, qPrintable(title + QStringLiteral(" has no row: ") + tree.outline(-1, 300)));
            QVERIFY2(tree.nodes.at(row).name.contains(QStringLiteral(" · today")),
                     qPrintable(tree.nodes.at(row).label()));
            QVERIFY2(journey.atspi.actions(tree.nodes.at(row).ref).contains(QStringLiteral("Mark done")),
                     qPrintable(tree.nodes.at(row).label()));
        }
        QVERIFY2(journey.locate(tree, Find::button(QStringLiteral("1 more due in Goals"))) >= 0,
                 qPrintable(tree.outline(-1, 300)));

        // Mark the run done from the keyboard: the service hears it, the row
        // goes and the overdue step takes its place.
        const QString tempo = today.constLast();
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Mark done: ") + tempo), 80), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the run done"),
                                 [&](const AtspiTree &) {
                                     return taskStatus(QStringLiteral("g-10k"), QStringLiteral("r-tempo")) == u"done";
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-task-set")), 1);
        QVERIFY2(journey.waitGone({tempo + QStringLiteral(", "), QStringLiteral("list item"), {}, true}),
                 journey.why());
        QVERIFY2(
            journey.waitShows({QStringLiteral("Draft the release notes, "), QStringLiteral("list item"), {}, true}),
            journey.why());
        tree = journey.tree();
        const int overdue = journey.locate(
            tree, {QStringLiteral("Draft the release notes, "), QStringLiteral("list item"), {}, true});
        QVERIFY2(tree.nodes.at(overdue).name.contains(QStringLiteral(" · was due ")),
                 qPrintable(tree.nodes.at(overdue).label()));
        QVERIFY2(journey.waitGone(Find::words(QStringLiteral(" more due in Goals"))), journey.why());
    }

    // The settings from the window's keyboard: bigger text, and less motion.
    void settings()
    {
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+comma")), journey.why());
        QVERIFY2(windowShows(QStringLiteral("Account")), journey.why());
        const Find actual{QStringLiteral("Text size, Actual size"), QStringLiteral("label")};
        QVERIFY2(journey.scrollIntoView(actual), journey.why());
        outline(QStringLiteral("settings"));
        sizeLineHeight = journey.extentsOf(actual).height();
        QVERIFY(sizeLineHeight > 0);

        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Bigger Text")), 80), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        // The page is built anew at the bigger size, and the keyboard is
        // still on the button, in view: a second press goes on from there.
        const Find bigger{QStringLiteral("Text size, 115%"), QStringLiteral("label")};
        QVERIFY2(journey.waitShows(bigger), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the keyboard back on “Bigger Text”"),
                                 [&](const AtspiTree &tree) {
                                     const int at = tree.focused();
                                     journey.saw(focusedLabel());
                                     return at >= 0 && tree.nodes.at(at).name == u"Bigger Text"
                                         && tree.nodes.at(at).role == u"push button";
                                 }),
                 journey.why());
        const int biggerHeight = journey.extentsOf(bigger).height();
        QVERIFY2(biggerHeight > sizeLineHeight,
                 qPrintable(QStringLiteral("%1 then %2").arg(sizeLineHeight).arg(biggerHeight)));
        QVERIFY2(windowShows(QStringLiteral("Account")), journey.why());

        // Reduce motion, two steps on.
        QVERIFY2(journey.tabTo(motionSwitch(), 6), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the switch on"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, motionSwitch());
                                     return at >= 0 && tree.nodes.at(at).has(AtspiState::Checked);
                                 }),
                 journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("both choices on disk"),
                                 [&](const AtspiTree &) {
                                     journey.saw(QStringLiteral("%1, %2").arg(
                                         stored(QStringLiteral("vezaru.textScale")).toString(),
                                         stored(QStringLiteral("vezaru.reduceMotion")).toString()));
                                     return stored(QStringLiteral("vezaru.textScale")).toDouble() == 1.15
                                         && stored(QStringLiteral("vezaru.reduceMotion")).toBool();
                                 }),
                 journey.why());
    }

    // "Quit Vezaru" in the panel ends the program; started again, the
    // window has the bigger text and the switch is still on.
    void quitAndStartAgain()
    {
        QVERIFY2(openPanel(), journey.why());
        QVERIFY2(journey.press(inPanel(QStringLiteral("Quit Vezaru"))), journey.why());
        QVERIFY2(
            journey.waitFor(QStringLiteral("vezaru to end"), [&](const AtspiTree &) { return !journey.running(); }),
            journey.why());
        QVERIFY2(journey.launch(), journey.why());
        // The window opens locked: the owner's password opens it.
        QVERIFY2(journey.unlock(sidebarRow(QStringLiteral("Today"))), journey.why());
        QVERIFY2(panelKey(QStringLiteral("ctrl+comma"), QStringLiteral("Account")), journey.why());
        const Find bigger{QStringLiteral("Text size, 115%"), QStringLiteral("label")};
        QVERIFY2(journey.scrollIntoView(bigger), journey.why());
        QCOMPARE(journey.extentsOf(bigger).height() > sizeLineHeight, true);
        // The switch lies below the size line on a short window: wheel to it, and read it once it shows.
        QVERIFY2(journey.scrollIntoView(motionSwitch()), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the switch still on"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, motionSwitch());
                                     return at >= 0 && tree.nodes.at(at).has(AtspiState::Checked);
                                 }),
                 journey.why());
    }
};

VEZARU_TEST_MAIN(TestPanel)
#include "tst_panel.moc"
