#include "JourneyCase.h"
#include "ScreenReader.h"
#include "TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// A person who does not see the screen goes through the program with a real
// screen reader (Orca) and the keyboard: at each Tab Orca says the control's
// name and what kind of control it is, a sheet says itself as it opens, and
// what the program announces (a decision's result, a toast, a device signed
// out) Orca speaks too; a press held back it answers with "One moment".
class TestScreenReader : public JourneyCase
{
    Q_OBJECT
    ScreenReader reader;
    // Another reader of the same user on this machine, as the launcher's
    // check sees it (a process named orca): the person's own, another run's.
    QProcess otherReader;

public:
    ~TestScreenReader() override
    {
        otherReader.kill();
        otherReader.waitForFinished(5000);
    }

private:
    // Orca answers a step once it has asked the program about it; the
    // sanitized program is slow to answer when a screen has just been made.
    static constexpr int speaks = 15000;

    static Find sidebarGoal(const QString &title) { return Find::buttonWith(title, QStringLiteral("Sidebar")); }
    // Any sheet or question, whatever its name.
    static Find anySheet() { return {QString(), QStringLiteral("dialog"), {}, true}; }

    // What a person must hear of the control to use it: its name and, for
    // one that is pressed, typed in or switched, its kind, as the bus names
    // it (Orca says the same words).
    static QStringList needed(const AtspiNode &node)
    {
        static const QStringList kinds{
            QStringLiteral("push button"),   QStringLiteral("check box"), QStringLiteral("radio button"),
            QStringLiteral("toggle button"), QStringLiteral("combo box"), QStringLiteral("text"),
            QStringLiteral("page tab"),      QStringLiteral("slider"),    QStringLiteral("spin button"),
            QStringLiteral("link"),          QStringLiteral("menu item")};
        QStringList words{node.name.trimmed()};
        if (kinds.contains(node.role))
            words.append(node.role);
        return words;
    }
    // Waits until Orca has said `words` since `mark`; fails saying what it said instead.
    bool hears(const QStringList &words, qsizetype mark, const QString &after, int ms = speaks)
    {
        if (reader.waitSays(words, mark, ms))
            return true;
        const QStringList said = reader.saidSince(mark);
        return journey.fail(
            QStringLiteral("after %1 Orca never said “%2”; it said: %3")
                .arg(after, words.join(QStringLiteral("”, “")),
                     said.isEmpty() ? QStringLiteral("nothing") : u"“" + said.join(QStringLiteral("” “")) + u"”"));
    }
    // Waits until Orca has spoken the announcement `whole` since `mark`, as
    // it speaks one: the role of what made it, "notification", then the
    // announcement, and nothing else ("Sent." is not heard in "Not sent.").
    bool hearsAnnounced(const QString &whole, qsizetype mark, const QString &after, int ms = speaks)
    {
        const QString spoken = QStringLiteral("notification ") + whole;
        return reader.waitSaysWhole(spoken, mark, ms)
            || journey.fail(QStringLiteral("after %1 Orca never said “%2” on its own; it said: “%3”")
                                .arg(after, spoken, reader.saidSince(mark).join(QStringLiteral("” “"))));
    }
    // Presses Tab and waits until the focus has left `from`; the node that has it, -1 when none shows.
    int tab(const AtspiRef &from, AtspiTree &now)
    {
        if (!journey.key(QStringLiteral("Tab")))
            return -1;
        QElapsedTimer timer;
        timer.start();
        int at = -1;
        do {
            QTest::qWait(60);
            now = journey.tree();
            at = now.focused();
        } while ((at < 0 || (!from.isNull() && now.nodes.at(at).ref == from)) && timer.elapsed() < 3000);
        return at;
    }
    // Tabs round the screen until the focus comes back to its first stop
    // (at most `most` presses), each stop heard before the next Tab, as a
    // person listens before going on; or, with `until`, until that control
    // has the keyboard.
    bool tabListening(const QString &screen, const Find &until = {}, int most = 60)
    {
        QList<AtspiRef> stops;
        // Where the keyboard is before the first Tab: the focus must leave it.
        const AtspiTree before = journey.tree();
        const AtspiRef start = before.focused() >= 0 ? before.nodes.at(before.focused()).ref : AtspiRef{};
        for (int i = 0; i < most; ++i) {
            const qsizetype mark = reader.mark();
            AtspiTree now;
            const int at = tab(stops.isEmpty() ? start : stops.constLast(), now);
            if (at < 0)
                return journey.fail(QStringLiteral("Tab on %1 left the keyboard on nothing shown").arg(screen));
            const AtspiNode &node = now.nodes.at(at);
            if (!until.name.isEmpty() && journey.locate(now, until) == at)
                return hears(needed(node), mark, QStringLiteral("Tab to ") + node.label());
            if (until.name.isEmpty() && !stops.isEmpty() && node.ref == stops.constFirst())
                return true;
            if (!hears(needed(node), mark, QStringLiteral("Tab to %1 on %2").arg(node.label(), screen)))
                return false;
            stops.append(node.ref);
        }
        return journey.fail(until.name.isEmpty()
                                ? QStringLiteral("Tab never came round %1 in %2 presses").arg(screen).arg(most)
                                : QStringLiteral("Tab on %1 never reached %2").arg(screen, until.describe()));
    }
    // Presses the control that has the keyboard, as a person does with the space bar.
    bool space() { return journey.key(QStringLiteral("space")); }
    // Presses `control`, which has the keyboard, until the program takes the
    // press (the control goes): one made while the screen still settles is
    // held back, Orca says "One moment" (the program's announcement), and
    // the person presses again.
    bool pressListening(const Find &control)
    {
        for (int presses = 0; presses < 5; ++presses) {
            const qsizetype pressed = reader.mark();
            if (!space())
                return false;
            bool heldBack = false;
            if (!journey.waitFor(QStringLiteral("the press on %1 taken, or held back").arg(control.describe()),
                                 [&](const AtspiTree &tree) {
                                     heldBack
                                         = !reader.saidSince(pressed).filter(QStringLiteral("One moment")).isEmpty();
                                     return heldBack || journey.locate(tree, control) < 0;
                                 }))
                return false;
            if (!heldBack)
                return true;
            if (!journey.waitFor(QStringLiteral("the keyboard still on ") + control.describe(),
                                 [&](const AtspiTree &tree) {
                                     return tree.focused() >= 0 && journey.locate(tree, control) == tree.focused();
                                 }))
                return false;
        }
        return journey.fail(QStringLiteral("every press on %1 was held back").arg(control.describe()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        JourneyDesktop::Options options;
        options.tray = true;
        QVERIFY2(journey.setUp(options), journey.why());
        const QString other = journey.desktop.scratch(QStringLiteral("other-reader/orca"));
        QVERIFY(QDir().mkpath(QFileInfo(other).path()));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), other));
        otherReader.start(other, {QStringLiteral("600")});
        QVERIFY(otherReader.waitForStarted(5000));
        // The reader runs before the program starts, as on a person's desktop.
        QVERIFY2(reader.start(journey.desktop), qPrintable(reader.error()));
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Go through them"))), journey.why());
        QVERIFY2(journey.keyboardTo(), journey.why());
    }

    // A step that failed may leave a sheet open: Escape closes it, as a person would.
    void cleanup()
    {
        for (int i = 0; i < 3 && journey.locate(journey.tree(), anySheet()) >= 0; ++i) {
            journey.key(QStringLiteral("Escape"));
            QTest::qWait(1000);
        }
    }

    // Home, all round with Tab: every stop is spoken, named, as what it is.
    void homeIsSpokenStopByStop() { QVERIFY2(tabListening(QStringLiteral("home")), journey.why()); }

    // The drafts that wait, from home: as the sheet opens Orca says it, the
    // draft it shows and where the keyboard is; then the sheet all round
    // with Tab. Escape, and Orca says where the keyboard is back.
    void aSheetIsSpokenStopByStop()
    {
        const Find goThrough = Find::button(QStringLiteral("Go through them"));
        QVERIFY2(tabListening(QStringLiteral("home"), goThrough), journey.why());
        qsizetype mark = reader.mark();
        QVERIFY2(space(), journey.why());
        static const QRegularExpression approveName(QStringLiteral("^Approve[^:]*: (.+)$"));
        QString title;
        QVERIFY2(journey.waitFor(QStringLiteral("a draft in the sheet"),
                                 [&](const AtspiTree &tree) {
                                     for (const AtspiNode &node : tree.nodes) {
                                         const auto match = approveName.match(node.name);
                                         if (node.role == QLatin1String("push button") && match.hasMatch())
                                             title = match.captured(1);
                                     }
                                     return !title.isEmpty();
                                 }),
                 journey.why());
        QVERIFY2(hears({QStringLiteral("dialog"), title}, mark, QStringLiteral("Go through them")), journey.why());
        QVERIFY2(
            hears({QStringLiteral("Close"), QStringLiteral("push button")}, mark, QStringLiteral("Go through them")),
            journey.why());
        QVERIFY2(tabListening(QStringLiteral("the drafts sheet")), journey.why());

        mark = reader.mark();
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(anySheet()), journey.why());
        QVERIFY2(hears({goThrough.name, goThrough.role}, mark, QStringLiteral("Escape on the sheet")), journey.why());
    }

    // A goal's waiting draft read and approved: once its undo window has run
    // out and the service has taken it, the sheet says what happened, and
    // Orca speaks it.
    void anApprovalIsAnnounced()
    {
        const Find goal = sidebarGoal(QStringLiteral("Launch the Northwind beta"));
        QVERIFY2(tabListening(QStringLiteral("home"), goal), journey.why());
        QVERIFY2(space(), journey.why());
        const Find read = Find::button(QStringLiteral("Read it"));
        QVERIFY2(journey.waitShows(read), journey.why());
        QVERIFY2(tabListening(QStringLiteral("the goal page"), read), journey.why());
        QVERIFY2(space(), journey.why());
        const Find approve = Find::buttonWith(QStringLiteral("Approve and send"));
        QVERIFY2(journey.waitShows(approve), journey.why());
        QVERIFY2(tabListening(QStringLiteral("the draft's sheet"), approve), journey.why());
        const qsizetype mark = reader.mark();
        QVERIFY2(pressListening(approve), journey.why());
        // The undo window, the decision sent and the list read again come first.
        QVERIFY2(hearsAnnounced(QStringLiteral("Sent."), mark, QStringLiteral("the approval"), 40000), journey.why());
        QVERIFY2(journey.waitGone(approve), journey.why());
        // The sheet closes by itself a moment later.
        QVERIFY2(journey.waitGone(anySheet()), journey.why());
    }

    // Home again, from the sidebar: its card of the next waiting draft put
    // off with Later, and the toast that says so is spoken.
    void aToastIsSpoken()
    {
        // The read sheet gave the keyboard back to nothing ("Read it" went
        // with the draft): Tab starts again at the top, the sidebar's Home.
        const Find home = Find::button(QStringLiteral("Home"), QStringLiteral("Sidebar"));
        QVERIFY2(tabListening(QStringLiteral("the goal page"), home), journey.why());
        QVERIFY2(space(), journey.why());
        const Find later = Find::buttonWith(QStringLiteral("Later: "));
        QVERIFY2(journey.waitShows(later), journey.why());
        QVERIFY2(tabListening(QStringLiteral("home"), later), journey.why());
        // The next draft's card comes with a Later of its own.
        const AtspiTree now = journey.tree();
        const Find thisLater = Find::button(now.nodes.value(now.focused()).name);
        const qsizetype mark = reader.mark();
        QVERIFY2(pressListening(thisLater), journey.why());
        QVERIFY2(hearsAnnounced(QStringLiteral("Back in about three hours."), mark, QStringLiteral("Later")),
                 journey.why());
    }

    // Another device signed out from the account sheet: the program says so,
    // and Orca speaks it. Nothing is listened for after it: see its end.
    void aSignOutIsAnnounced()
    {
        const Find opener = Find::button(QStringLiteral("Account and devices"));
        QVERIFY2(tabListening(QStringLiteral("home"), opener), journey.why());
        QVERIFY2(space(), journey.why());
        const QString device = QStringLiteral("Ada's iPhone");
        const Find signOut = Find::button(QStringLiteral("Sign out ") + device);
        QVERIFY2(journey.waitShows(signOut), journey.why());
        QVERIFY2(tabListening(QStringLiteral("the account sheet"), signOut), journey.why());
        QVERIFY2(space(), journey.why());
        const Find question{QStringLiteral("Sign out ") + device + u'?', QStringLiteral("dialog")};
        QVERIFY2(journey.waitShows(question), journey.why());
        QVERIFY2(tabListening(question.name, Find::button(signOut.name, question.name), 3), journey.why());
        const qsizetype mark = reader.mark();
        QVERIFY2(space(), journey.why());
        QVERIFY2(hearsAnnounced(QStringLiteral("Signed out ") + device + u'.', mark, QStringLiteral("the sign-out")),
                 journey.why());
        // Closed, the sheet gives the keyboard back where it was. Orca 43 may
        // say nothing of that, nor of the next Tab: the control it spoke last
        // went with the sheet, and it drops what it says after one that is
        // gone. So the tree is asked, and nothing is listened for after this.
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(signOut), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the keyboard back on ") + opener.describe(),
                                 [&](const AtspiTree &tree) {
                                     return tree.focused() >= 0 && journey.locate(tree, opener) == tree.focused();
                                 }),
                 journey.why());
    }

    // A log-out sends the program SIGTERM; Quit in the menu (Ctrl+Q) and in
    // the tray's panel end it too. With the reader attached each ends it
    // cleanly, and a draft approved just before, still in its undo window,
    // reaches the service once (the seed's drafts last for two such ends
    // after the steps before).
    void endingWithTheReaderAttached_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("decides");
        QTest::newRow("a log-out's signal") << "signal" << true;
        QTest::newRow("Quit in the menu") << "menu" << true;
        QTest::newRow("Quit in the tray's panel") << "tray" << false;
    }
    void endingWithTheReaderAttached()
    {
        QFETCH(QString, how);
        QFETCH(bool, decides);
        if (!journey.running()) {
            QVERIFY2(journey.launch(), journey.why());
            // A saved session opens behind the lock.
            QVERIFY2(journey.unlock(Find::button(QStringLiteral("Home"), QStringLiteral("Sidebar"))), journey.why());
        }
        const int before = journey.sent(QStringLiteral("/api/dash/resolve"));
        if (decides) {
            // The home's card offers the next draft's approval, or the sheet
            // that does: the one that goes through many, or the one that reads
            // a long draft first.
            const QList<Find> sheets{Find::button(QStringLiteral("Go through them")),
                                     Find::buttonWith(QStringLiteral("Read it all: "))};
            const Find approve = Find::buttonWith(QStringLiteral("Approve"));
            std::optional<Find> opens;
            const auto offered = [&](const AtspiTree &tree) {
                opens.reset();
                for (const Find &opener : sheets) {
                    if (journey.locate(tree, opener) >= 0)
                        opens = opener;
                }
                return opens || journey.locate(tree, approve) >= 0;
            };
            QVERIFY2(journey.waitFor(QStringLiteral("a draft to approve"), offered), journey.why());
            if (opens)
                QVERIFY2(journey.press(*opens), journey.why());
            QVERIFY2(journey.waitShows(approve), journey.why());
            const AtspiTree sheet = journey.tree();
            const QString name = sheet.nodes.value(journey.locate(sheet, approve)).name;
            QVERIFY2(journey.pressUntil(Find::button(name), QStringLiteral("the toast's Undo"),
                                        [&](const AtspiTree &tree) {
                                            return journey.locate(tree, Find::buttonWith(QStringLiteral("Undo"))) >= 0;
                                        }),
                     journey.why());
        }
        if (how == QLatin1String("signal")) {
            QVERIFY2(journey.endBySignal(), journey.why());
        } else if (how == QLatin1String("menu")) {
            QVERIFY2(journey.keyboardTo() && journey.key(QStringLiteral("ctrl+q")), journey.why());
            QVERIFY2(journey.endsCleanly(QStringLiteral("Ctrl+Q")), journey.why());
        } else {
            const Find panel{QStringLiteral("Vezaru"), QStringLiteral("panel")};
            QVERIFY2(journey.pressTrayItem() && journey.waitShows(panel), journey.why());
            QVERIFY2(journey.press(Find::button(QStringLiteral("Quit Vezaru"), QStringLiteral("Vezaru"))),
                     journey.why());
            QVERIFY2(journey.endsCleanly(QStringLiteral("Quit in the panel")), journey.why());
        }
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/resolve")), before + (decides ? 1 : 0));
    }
};

VEZARU_TEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
