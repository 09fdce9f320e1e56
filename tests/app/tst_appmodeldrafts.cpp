/*
 * Drives two things through the app model: posting changed text for a waiting draft, and keeping
 * the pending edit request that tells a draft's card to open its editor. receiveEditRequest and
 * requestEdit store such a request, the toast's button or resumeEditRequest brings the draft into
 * view, and consumeEditRequest hands it to the card. A request also ends when it reaches ten
 * minutes of age or when the person signs out. Ages are measured on the fixture's manual clock, so
 * the limits are tested to the second.
 */
#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

// Changing a waiting draft, and the request that brings a draft into its editor.
class TestAppModelDrafts : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    // Looked up through the fixture at each call, not kept, so it follows the fixture that init
    // makes anew.
    AppModel &model() { return *f->model; }
    StandinServer &server() { return *f->server; }
    static inline const QString pid = QStringLiteral("dr-7f3a1c");
    static inline const QString editPath = QStringLiteral("/api/dash/draft-edit");

    // Reads the model's own copy of the draft, not the server's. A draft that is not found and one
    // without a text subject both give an empty string, so comparing before with after also works
    // when nothing is loaded.
    QString subjectOf(const QString &draft)
    {
        const auto found = model().approval(draft);
        return found ? found->args.value(QStringLiteral("subject")).stringValue().value_or(QString()) : QString();
    }
    QDateTime now() const { return f->clock->now(); }

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and each data row, so rows share no
    // session, scripted reply or clock time.
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void anEditRewritesTheDraftAndReadsTheListAgain()
    {
        f->signIn();
        // Sign-in reads the approvals as well. With the log emptied after it, the single read
        // counted below is the one that follows the edit.
        server().clearRequestLog();
        const auto said
            = awaitTask(model().drafts()->editDraft(pid,
                                                    {{QStringLiteral("subject"), QStringLiteral("Re: 3 pm it is")},
                                                     {QStringLiteral("body"), QStringLiteral("See you at 3.")}}));
        // editDraft answers with a sentence when the edit failed and with nothing when it went
        // through; the sentence doubles as the message of a failing check.
        QVERIFY2(!said, qPrintable(said.value_or(QString())));
        QCOMPARE(countRequests(server(), editPath), 1);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/approvals")), 1);
        QCOMPARE(subjectOf(pid), QStringLiteral("Re: 3 pm it is"));
    }

    // Saving without a change still posts the draft, with an empty map the
    // service takes; the list is read again and the draft stays as it was.
    void aSaveWithoutAChangeGoesWithAnEmptyMap()
    {
        f->signIn();
        const QString before = subjectOf(pid);
        server().clearRequestLog();
        const auto said = awaitTask(model().drafts()->editDraft(pid, {}));
        QVERIFY2(!said, qPrintable(said.value_or(QString())));
        QCOMPARE(countRequests(server(), editPath), 1);
        // Takes the first logged request to be the edit, which holds because the list is read
        // after the post has been answered.
        QCOMPARE(server().requestLog().first().status, 200);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/approvals")), 1);
        QCOMPARE(subjectOf(pid), before);
    }

    void editsThatCannotGoSayWhy_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("sentence"); // empty: no sentence
        QTest::addColumn<int>("sent");
        QTest::newRow("locked") << "lock" << pid << "Unlock Vezaru first." << 0;
        QTest::newRow("signed out") << "signed out" << pid << "Could not reach Vezaru just now." << 0;
        QTest::newRow("draft gone") << ""
                                    << "dr-none"
                                    << "That draft is gone." << 1;
        // The error text of the 409 reaches the person word for word, while the 500 below carries
        // no text and gets a general sentence.
        QTest::newRow("refused") << "refuse" << pid << "This draft already went." << 1;
        QTest::newRow("server trouble") << "fail" << pid << "The service had a problem on its side." << 1;
    }

    void editsThatCannotGoSayWhy()
    {
        QFETCH(QString, setup);
        QFETCH(QString, draft);
        QFETCH(QString, sentence);
        QFETCH(int, sent);
        // Without a sign-in the drafts area has no session to send through and still has to answer
        // with a sentence.
        if (setup != QLatin1String("signed out"))
            f->signIn();
        if (setup == QLatin1String("lock"))
            model().setLocked(true);
        if (setup == QLatin1String("refuse"))
            server().scriptReply(editPath, 409, R"({"reason":"conflict","error":"This draft already went."})");
        if (setup == QLatin1String("fail"))
            server().scriptReply(editPath, 500, "{}");
        // Emptied after the setup so that the sign-in's requests do not count; the scripted reply
        // stays in force.
        server().clearRequestLog();
        const QString before = subjectOf(pid);
        const auto said
            = awaitTask(model().drafts()->editDraft(draft, {{QStringLiteral("subject"), QStringLiteral("Changed")}}));
        QCOMPARE(said.value_or(QString()), sentence);
        QCOMPARE(countRequests(server(), editPath), sent);
        // A failed edit leaves the list as it was, unread.
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/approvals")), 0);
        QCOMPARE(subjectOf(pid), before);
    }

    // The limit is exclusive: 599 s is taken and 600 s is not. A missing time counts as now, and
    // so does one in the future, so a watch whose clock runs ahead cannot give its request a
    // longer life.
    void watchRequestsAreTakenForTenMinutes_data()
    {
        QTest::addColumn<double>("sentAgo"); // seconds; NaN: no time given
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("age"); // of the request taken
        QTest::newRow("no time") << qQNaN() << true << 0.0;
        QTest::newRow("from the future") << -120.0 << true << 0.0;
        QTest::newRow("599 s") << 599.0 << true << 599.0;
        QTest::newRow("600 s") << 600.0 << false << 0.0;
    }

    void watchRequestsAreTakenForTenMinutes()
    {
        QFETCH(double, sentAgo);
        QFETCH(bool, taken);
        QFETCH(double, age);
        f->signIn();
        // The time travels as seconds since the epoch. A sentAgo of -120 gives now + 120, a time
        // two minutes ahead.
        const std::optional<double> sent
            = std::isnan(sentAgo) ? std::nullopt : std::optional(now().toSecsSinceEpoch() - sentAgo);
        model().receiveEditRequest(pid, sent, false, now());
        QCOMPARE(model().editRequest().has_value(), taken);
        // The age is kept from the sending, not restarted at arrival: a request sent 599 s ago has
        // one second left.
        if (taken)
            QCOMPARE(model().editRequest()->at.secsTo(now()), qint64(age));
    }

    // In the home layout the draft counts as in view when its own sheet is open. In the tab layout
    // it takes the Today tab with no account page over it.
    void aWatchRequestShowsAToastOnlyWhereTheDraftIsNotInView_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("toast");
        QTest::newRow("home, its sheet open") << true << "sheet" << false;
        QTest::newRow("home, another sheet") << true << "other sheet" << true;
        QTest::newRow("tabs, Today") << false << "today" << false;
        QTest::newRow("tabs, Goals") << false << "goals" << true;
        QTest::newRow("tabs, Today under the account") << false << "account" << true;
    }

    void aWatchRequestShowsAToastOnlyWhereTheDraftIsNotInView()
    {
        QFETCH(bool, home);
        QFETCH(QString, place);
        QFETCH(bool, toast);
        f->signIn();
        model().setHomeAvailable(home);
        // Both home rows also get Today and no account page, so the sheet alone decides there.
        model().setSelectedTab(place == QLatin1String("goals") ? AppTab::Goals : AppTab::Today);
        model().setShowAccount(place == QLatin1String("account"));
        if (place == QLatin1String("sheet"))
            model().setSheet(HomeSheet::readApprove(pid));
        if (place == QLatin1String("other sheet"))
            model().setSheet(HomeSheet::readApprove(QStringLiteral("dr-2b9e44")));
        // The earlier request is for the same draft, so the check on the id shows that even a
        // repeat makes a new request.
        const auto earlier = EditRequest::make(pid, now());
        model().setEditRequest(earlier);
        model().receiveEditRequest(pid, std::nullopt, false, now());
        QVERIFY(model().editRequest() && model().editRequest()->id != earlier.id); // always replaced
        QCOMPARE(model().toast().has_value(), toast);
        if (!toast)
            return;
        QCOMPARE(model().toast()->text, QStringLiteral("Your Watch sent a draft to edit here."));
        QCOMPARE(model().toast()->undoLabel, std::optional<QString>(QStringLiteral("Open")));
        QVERIFY(!model().toastUndoTitle()); // not an undo for the menu
        // "Open" brings the draft up and renews the request for its card.
        const QUuid before = model().editRequest()->id;
        // undoToast runs the action behind the toast's button, which is "Open" here and takes
        // nothing back.
        awaitTask(model().undoToast());
        QVERIFY(model().editRequest() && model().editRequest()->id != before);
        if (home) {
            QCOMPARE(model().sheet(), std::optional(HomeSheet::readApprove(pid)));
            QVERIFY(model().route().isEmpty());
        } else {
            QCOMPARE(model().selectedTab(), AppTab::Today);
            QVERIFY(!model().showAccount());
        }
        // Opening the draft does not use up the request; it stays until the card consumes it, and
        // then it is gone.
        QVERIFY(model().consumeEditRequest(pid, now()));
        QVERIFY(!model().editRequest());
    }

    void aRequestInTheBackgroundOpensWhenTheWindowComesBack()
    {
        f->signIn();
        model().setHomeAvailable(true);
        model().setForeground(false);
        model().receiveEditRequest(pid, std::nullopt, false, now());
        QVERIFY(!model().toast());
        // In the background neither toast nor sheet appears; editOnOpen holds the intent until
        // resumeEditRequest acts on it.
        QVERIFY(model().editOnOpen());
        QVERIFY(!model().sheet());

        f->clock->advance(300);
        model().setForeground(true);
        model().resumeEditRequest();
        QCOMPARE(model().sheet(), std::optional(HomeSheet::readApprove(pid)));
        QVERIFY(model().consumeEditRequest(pid, now()));
        QVERIFY(!model().editOnOpen());

        // Too old by the time the window is back: dropped, nothing opens.
        model().setSheet(std::nullopt);
        model().receiveEditRequest(pid, std::nullopt, false, now());
        // Exactly 600 s is already too old, whereas the 300 s above still opened the draft.
        f->clock->advance(600);
        model().resumeEditRequest();
        QVERIFY(!model().editRequest());
        QVERIFY(!model().sheet());
    }

    void onlyTheMatchingCardTakesTheRequest()
    {
        f->signIn();
        model().requestEdit(pid);
        // Another draft's card gets a no and must leave the request for the right one.
        QVERIFY(!model().consumeEditRequest(QStringLiteral("dr-2b9e44"), now()));
        QVERIFY(model().editRequest());
        model().setLocked(true);
        // While locked even the right card is refused, so no editor opens behind the lock.
        QVERIFY(!model().consumeEditRequest(pid, now()));
        model().setLocked(false);
        // A request too old is cleared by its card without opening the editor.
        QVERIFY(!model().consumeEditRequest(pid, now().addSecs(600)));
        // A no from consumeEditRequest therefore does not mean that the request is still waiting.
        QVERIFY(!model().editRequest());
    }

    void signingOutDropsThePendingRequest()
    {
        f->signIn();
        model().setForeground(false);
        model().receiveEditRequest(pid, std::nullopt, false, now());
        awaitTask(model().signOut(false));
        QVERIFY(!model().editRequest());
        // Resuming must find nothing, or a draft of the ended session would open for whoever signs
        // in next.
        model().resumeEditRequest();
        QVERIFY(!model().sheet());
        QCOMPARE(model().selectedTab(), AppTab::Today);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// at the end; without it the meta-object is undefined at link time.
VEZARU_TEST_MAIN(TestAppModelDrafts)
#include "tst_appmodeldrafts.moc"
