#include "AppModelFixture.h"
#include "KeyboardReach.h"
#include "PersonRoutes.h"
#include "QmlHarness.h"
#include "StandinTeam.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/account/AccountArea.h"
#include "app/conversation/ConversationArea.h"
#include "app/learning/LearningArea.h"
#include "groups/GroupsModel.h"
#include "session/AccountDeletionModel.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

// The account page against the stand-in with the seeded person: who is in,
// the devices with one signed out, the lock, and the whole deletion flow.
class TestAccountPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    AccountArea &account() { return *f->model->account(); }

    // Tall enough by default for the whole page to show without scrolling.
    bool load(int height = 2300)
    {
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData("import QtQuick\nimport VadiziRO\nItem { width: 680; height: " + QByteArray::number(height)
                               + "\nAccountPage {}\n}\n")) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }
    bool pictures(const QString &name)
    {
        Calm *theme = harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        theme->forceDark(false);
        bool ok = harness->saveScreen(QStringLiteral("account/") + name + QStringLiteral("-light"));
        theme->forceDark(true);
        ok = harness->saveScreen(QStringLiteral("account/") + name + QStringLiteral("-dark")) && ok;
        theme->forceDark(false);
        return ok;
    }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    bool shown(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isVisible();
    }
    bool enabled(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item && item->isEnabled();
    }
    // The trust reads the stand-in answered with `status`.
    int trustReads(int status) const
    {
        int reads = 0;
        for (const StandinServer::LogEntry &entry : f->server->requestLog())
            reads += entry.path == QLatin1String("/api/dash/trust") && entry.status == status;
        return reads;
    }
    void type(const QString &field, const QString &value)
    {
        QObject *input = harness->find(field + QStringLiteral("Input"));
        QVERIFY(input);
        input->setProperty("text", value);
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        AppModel::setShared(f->model.get());
    }
    void cleanup()
    {
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
    }

    void theSeededPersonAndTheirDevicesShow()
    {
        QVERIFY(load());
        const Session &session = *f->model->session();
        QCOMPARE(text("identityName"), session.name);
        QCOMPARE(text("identityLine"), session.assistantName + QStringLiteral(" is your Zurur iv Adoze."));
        QTRY_VERIFY(harness->item("device_dev-iph1"));
        QVERIFY(!text("lockNote").isEmpty());
        QVERIFY(text("versionLine").startsWith(QStringLiteral("Vezaru Zurur iv Adoze, version ")));
        QCOMPARE(text("setUpLine"), QStringLiteral("Set up for you by Vezaru"));
        // The support card shows the address its mail goes to.
        QCOMPARE(text("supportAddress"), QStringLiteral("support@vezaru.example"));
        // No watch and no notifications here: neither block nor its heading shows.
        QVERIFY(harness->item("watchBlock") && harness->item("notificationsBlock"));
        QVERIFY(!shown("watchBlock"));
        QVERIFY(!shown("notificationsBlock"));
        // The apps row names what is connected at once, the connect page never opened.
        QTRY_VERIFY(shown("connectedStrip"));
        QVERIFY(!f->model->learning()->showConnectApps());
        QVERIFY(f->model->learning()->connectedCount() > 0);
        QVERIFY(pictures(QStringLiteral("account-page")));

        // Signing another device out asks first, then the row goes.
        QVERIFY(harness->click("deviceSignOut_dev-iph1"));
        QTRY_VERIFY(shown("deviceConfirm"));
        QVERIFY(text("deviceConfirmTitle").startsWith(QStringLiteral("Sign out ")));
        QVERIFY(pictures(QStringLiteral("account-device-confirm")));
        // The question stands on an opaque card: nothing of the page reads through it.
        QQuickItem *title = harness->item("deviceConfirmTitle");
        QVERIFY(title);
        // In the card's margin, just above its title.
        const QPointF inside = title->mapToScene(QPointF(title->width() / 2, -9));
        const QImage shot = harness->window()->grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        const QColor seen = shot.pixelColor(int(inside.x() * ratio), int(inside.y() * ratio));
        Calm *theme = harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        const QColor card = theme->opaqueCard();
        QVERIFY2(qAbs(seen.red() - card.red()) <= 2 && qAbs(seen.green() - card.green()) <= 2
                     && qAbs(seen.blue() - card.blue()) <= 2,
                 qPrintable(seen.name() + QStringLiteral(" against ") + card.name()));
        QVERIFY(harness->click("deviceConfirmAction"));
        QVERIFY(!shown("deviceConfirm"));
        QTRY_VERIFY(!harness->item("device_dev-iph1"));
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 1);

        // A refusal leaves the row and says so under the list.
        f->server->scriptReply(QStringLiteral("/api/dash/device-revoke"), 500, "{}");
        QVERIFY(harness->click("deviceSignOut_dev-mac1"));
        QVERIFY(harness->click("deviceConfirmAction"));
        QTRY_VERIFY(shown("deviceNote"));
        QVERIFY(text("deviceNote").startsWith(QStringLiteral("Could not sign out ")));
        QVERIFY(harness->item("device_dev-mac1"));
    }

    // A device's question from the keyboard: it takes the keyboard on its
    // way back and keeps Tab on its answers; Escape gives the keyboard back
    // to the row's button, its ring with it, and the action is reached by Tab.
    void theDeviceQuestionKeepsTheKeyboard()
    {
        QVERIFY(load(600));
        QTRY_VERIFY(harness->item("deviceSignOut_dev-iph1"));
        QQuickWindow *window = harness->window();
        QQuickItem *signOut = harness->item("deviceSignOut_dev-iph1");
        QVERIFY(KeyboardReach::tabTo(window, signOut));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(shown("deviceConfirm"));
        QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("deviceConfirmCancel"));
        QVERIFY(KeyboardReach::tabStaysWithin(window, harness->item("deviceConfirm"), 4));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!shown("deviceConfirm"));
        QVERIFY(signOut->hasActiveFocus());
        QString notOn;
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(signOut)).isEmpty(), qPrintable(notOn));
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 0);

        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(shown("deviceConfirm"));
        QVERIFY(KeyboardReach::tabTo(window, harness->item("deviceConfirmAction"), 3));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!shown("deviceConfirm"));
        QTRY_VERIFY(!harness->item("device_dev-iph1"));
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 1);
    }

    // A device signed out from the keyboard: meanwhile its button spins in
    // place and keeps the keyboard; once the row goes, the keyboard is on the
    // next device's sign-out, else the one before, else on past the list.
    void theKeyboardGoesOnWhenADeviceIsSignedOut_data()
    {
        QTest::addColumn<QString>("before"); // signed out first, away from the page
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("lands");
        QTest::newRow("onto the next") << QString() << "dev-mac1" << "deviceSignOut_dev-iph1";
        QTest::newRow("onto the one before") << QString() << "dev-iph1" << "deviceSignOut_dev-mac1";
        QTest::newRow("the only one: on past the list") << "dev-mac1" << "dev-iph1" << "signOutHere";
    }
    void theKeyboardGoesOnWhenADeviceIsSignedOut()
    {
        QFETCH(QString, before);
        QFETCH(QString, device);
        QFETCH(QString, lands);
        QVERIFY(load(600));
        QTRY_VERIFY(harness->item("deviceSignOut_" + device));
        if (!before.isEmpty()) {
            account().revokeDevice(before);
            QTRY_VERIFY(!harness->item("device_" + before));
        }
        QQuickWindow *window = harness->window();
        QQuickItem *signOut = harness->item("deviceSignOut_" + device);
        const QString name = harness->property("device_" + device, "name").toString();
        QVERIFY(KeyboardReach::tabTo(window, signOut));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(shown("deviceConfirm"));
        QVERIFY(KeyboardReach::tabTo(window, harness->item("deviceConfirmAction"), 3));
        // The service's answer waits until the meanwhile is looked at: on a
        // busy machine it came first, and the row went under the checks.
        const int revokes = countRequests(*f->server, "/api/dash/device-revoke");
        f->server->holdAnswers(QStringLiteral("/api/dash/device-revoke"));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(window->activeFocusItem(), signOut);
        QVERIFY(signOut->isVisible());
        // Reached by Tab, it shows the keyboard is on it.
        QString notOn;
        QTRY_VERIFY2((notOn = KeyboardReach::ringOnlyOn(signOut)).isEmpty(), qPrintable(notOn));
        QCOMPARE(KeyboardReach::spokenName(signOut), QStringLiteral("Signing out ") + name);
        QTRY_COMPARE(countRequests(*f->server, "/api/dash/device-revoke"), revokes + 1);
        QVERIFY(harness->item("device_" + device));
        f->server->releaseHeld();

        QTRY_VERIFY(!harness->item("device_" + device));
        QQuickItem *next = harness->item(lands);
        QVERIFY(next);
        QCOMPARE(window->activeFocusItem(), next);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(next)});
    }

    // Tab walks the whole page: every row card takes the keyboard, and the
    // page scrolls so that what has it shows.
    void tabReachesEveryRowInView()
    {
        QVERIFY(load(600));
        QTRY_VERIFY(shown("trustRow"));
        QTRY_VERIFY(harness->item("device_dev-iph1"));
        QQuickWindow *window = harness->window();
        const QQuickItem *scroller = harness->item("accountScroller");
        window->contentItem()->forceActiveFocus();
        QStringList reached;
        QStringList outOfView;
        for (int press = 0; press < 60 && !reached.contains(QLatin1String("deleteAccount")); ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            QVERIFY(harness->drawFrame());
            const QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            reached.append(focused->objectName());
            const QRectF where = focused->mapRectToItem(scroller, QRectF(0, 0, focused->width(), focused->height()));
            if (where.top() < 0 || where.bottom() > scroller->height())
                outOfView.append(focused->objectName());
            // A card with the keyboard wears the ring.
            if (focused->objectName() == QLatin1String("supportRow"))
                QVERIFY(pictures(QStringLiteral("account-row-focus")));
        }
        for (const char *row : {"trustRow", "appsRow", "learnedRow", "rulesRow", "taughtRow", "biggerTextButton",
                                "reduceMotionSwitch", "supportRow"})
            QVERIFY2(reached.contains(QLatin1String(row)), qPrintable(QStringLiteral("Tab never reached %1; it went %2")
                                                                          .arg(QLatin1String(row), reached.join(u','))));
        QVERIFY2(outOfView.isEmpty(), qPrintable(QStringLiteral("out of view with the keyboard: ") + outOfView.join(u',')));
    }

    // The display card steps the text size as the View menu does, and its
    // switch turns motion down for good; each control follows the size.
    void theDisplayCardStepsTheTextAndTurnsMotionDown()
    {
        QVERIFY(load());
        Calm *theme = harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        theme->setReduceMotion(false);
        QVERIFY(!enabled("smallerTextButton"));
        QVERIFY(!enabled("actualTextSizeButton"));
        QVERIFY(harness->click("biggerTextButton"));
        QCOMPARE(account().textScale(), 1.15);
        QVERIFY(enabled("smallerTextButton"));
        QVERIFY(enabled("actualTextSizeButton"));
        QVERIFY(harness->click("actualTextSizeButton"));
        QCOMPARE(account().textScale(), 1.0);

        QVERIFY(!harness->property("reduceMotionSwitch", "checked").toBool());
        QVERIFY(harness->click("reduceMotionSwitch"));
        QVERIFY(theme->reduceMotion());
        QVERIFY(harness->property("reduceMotionSwitch", "checked").toBool());
        QCOMPARE(QSettings().value(QStringLiteral("vezaru.reduceMotion")).toBool(), true);
        QVERIFY(harness->click("reduceMotionSwitch"));
        QVERIFY(!theme->reduceMotion());
        QCOMPARE(QSettings().value(QStringLiteral("vezaru.reduceMotion")).toBool(), false);

        // The card at the largest size, for its picture.
        for (int step = 0; step < 20 && enabled("biggerTextButton"); ++step)
            QVERIFY(harness->click("biggerTextButton"));
        QVERIFY(!enabled("biggerTextButton"));
        // The card scrolled to the top of the page for its picture.
        QQuickItem *card = harness->item("displaySection");
        QQuickItem *scroller = harness->item("accountScroller");
        QVERIFY(card && scroller);
        scroller->setProperty("contentY", card->mapToItem(scroller->property("contentItem").value<QQuickItem *>(),
                                                          QPointF(0, 0)).y());
        QVERIFY(pictures(QStringLiteral("account-display-largest")));
    }

    void aClosedLockTurnsOffWhatChangesTheAccount()
    {
        QVERIFY(load());
        QTRY_VERIFY(harness->item("device_dev-iph1"));
        QVERIFY(enabled("signOutHere"));
        f->model->setLocked(true);
        QVERIFY(!enabled("signOutHere"));
        QVERIFY(!enabled("signOutEverywhere"));
        QVERIFY(!enabled("deleteAccount"));
        QVERIFY(!enabled("appsRow"));
        QVERIFY(!enabled("deviceSignOut_dev-iph1"));
        // The model refuses too, whatever a view asks.
        account().revokeDevice(QStringLiteral("dev-iph1"));
        QVERIFY(account().revokingIds().isEmpty());
        f->model->setLocked(false);
        QVERIFY(enabled("signOutHere"));
    }

    // The trust row shows only with a summary from an armed read; a read that
    // is no longer armed takes it away, a failed read leaves it.
    void theTrustRowFollowsTheChecks_data()
    {
        QTest::addColumn<QJsonObject>("served");
        QTest::addColumn<QString>("summary");
        QTest::newRow("checked") << QJsonObject{} << QStringLiteral("11 of 12 tests passed");
        QTest::newRow("none passed of none")
            << QJsonObject{{"passed", 0}, {"total", 0}} << QStringLiteral("0 of 0 tests passed");
        QTest::newRow("stale") << QJsonObject{{"stale", true}} << QStringLiteral("Not checked recently");
        QTest::newRow("never checked, whatever the counts")
            << QJsonObject{{"checkedAt", QJsonValue::Null}} << QStringLiteral("Not checked recently");
        QTest::newRow("not armed") << QJsonObject{{"armed", false}} << QString();
    }
    void theTrustRowFollowsTheChecks()
    {
        QFETCH(QJsonObject, served);
        QFETCH(QString, summary);
        QJsonObject &trust = f->server->state().payload(QStringLiteral("trust"));
        for (auto it = served.begin(); it != served.end(); ++it)
            trust.insert(it.key(), it.value());
        QVERIFY(load());
        if (summary.isEmpty()) {
            // The devices come on the same page load; by then the trust read answered too.
            QTRY_VERIFY(harness->item("device_dev-iph1"));
            QTRY_VERIFY(trustReads(200) > 0);
            QVERIFY(!shown("trustRow"));
            return;
        }
        QTRY_VERIFY(shown("trustRow"));
        QCOMPARE(text("trustSummary"), summary);
        QCOMPARE(text("trustRowTitle"), QStringLiteral("How your assistant is protected"));
        if (QTest::currentDataTag() == QLatin1String("checked"))
            pictures(QStringLiteral("trust-row"));

        // A failed read keeps the summary (the read has answered before the
        // row is looked at); one that is no longer armed clears it.
        f->server->scriptReply(QStringLiteral("/api/dash/trust"), 503, "{}");
        const int failed = trustReads(503);
        awaitTask(account().readTrust());
        QCOMPARE(trustReads(503), failed + 1);
        QVERIFY(shown("trustRow"));
        QCOMPARE(text("trustSummary"), summary);
        trust.insert(QStringLiteral("armed"), false);
        awaitTask(account().readTrust());
        QVERIFY(!shown("trustRow"));
        QVERIFY(account().trustSummary().isEmpty());
    }

    // The page reads the checks again when the lock opens, as a page built
    // anew after the lock does.
    void theTrustSummaryIsReadAgainWhenTheLockOpens()
    {
        QVERIFY(load());
        QTRY_COMPARE(text("trustSummary"), QStringLiteral("11 of 12 tests passed"));
        f->model->setLocked(true);
        f->server->state().payload(QStringLiteral("trust")).insert(QStringLiteral("passed"), 12);
        f->model->setLocked(false);
        QTRY_COMPARE(text("trustSummary"), QStringLiteral("12 of 12 tests passed"));
    }

    // The trust and memory rows open their pages as the model's sheet; not
    // while the lock is closed.
    void theMemoryRowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("trust") << "trustRow"
                               << "trust";
        QTest::newRow("learned") << "learnedRow"
                                 << "learned";
        QTest::newRow("rules") << "rulesRow"
                               << "rules";
        QTest::newRow("taught skills") << "taughtRow"
                                       << "taught";
    }
    void theMemoryRowsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, sheet);
        QVERIFY(load());
        QTRY_VERIFY(shown(row));
        f->model->setLocked(true);
        QVERIFY(!enabled(row));
        QVERIFY(!harness->click(row) || !f->model->sheet());
        QVERIFY(!f->model->sheet());
        f->model->setLocked(false);
        QVERIFY(harness->click(row));
        QVERIFY(f->model->sheet());
        QCOMPARE(f->model->sheet()->id(), sheet);
    }

    // The one job as the service holds it, or the offer to choose one; the
    // button opens the conversation with the request typed in.
    void theOneJobShowsAndOpensTheRequest_data()
    {
        QTest::addColumn<bool>("set");
        QTest::newRow("a job") << true;
        QTest::newRow("no job yet") << false;
    }
    void theOneJobShowsAndOpensTheRequest()
    {
        QFETCH(bool, set);
        if (!set)
            f->server->state().payload(QStringLiteral("role")).insert(QStringLiteral("label"), QString());
        QVERIFY(load());
        QTRY_VERIFY(shown("oneJobCard"));
        QTRY_COMPARE(text("jobButton"), set ? QStringLiteral("Change the job") : QStringLiteral("Choose a job"));
        if (set) {
            QCOMPARE(text("jobLabel"), QStringLiteral("Inbox at zero"));
            QVERIFY(text("jobText").startsWith(QStringLiteral("Keep my inbox at zero")));
            QVERIFY(shown("jobStaysOutOf"));
            QCOMPARE(text("jobBrief"), QStringLiteral("Morning message: goals and dates only."));
            pictures(QStringLiteral("one-job"));
        } else {
            QVERIFY(!shown("jobLabel"));
            QVERIFY(!shown("jobStaysOutOf"));
            QVERIFY(!shown("jobBrief"));
            QCOMPARE(text("jobText"),
                     QStringLiteral("No single job yet. It helps with everything, which can get "
                                    "noisy. Give it one job and it stays in that lane."));
        }
        f->model->setLocked(true);
        QVERIFY(!enabled("jobButton"));
        f->model->setLocked(false);
        QVERIFY(harness->click("jobButton"));
        QCOMPARE(f->model->conversation()->prefill().value_or(QString()),
                 set ? QStringLiteral("I want to change your one job. Right now it is \"Inbox at zero\". I would "
                                      "like you to focus on: ")
                     : QStringLiteral("I want to give you one job to focus on: "));
    }

    // A failed unblock keeps the person and says why in the alert colour; the
    // next one that goes through takes the row and the note away.
    void aFailedUnblockSaysWhy()
    {
        QVERIFY(settleUntil([&] { return f->model->groups()->available(); }));
        QVERIFY(StandinTeam::of(*f->server)->state().block(TeamSampleIds::kJonas).ok());
        QVERIFY(load());
        const QString row = QStringLiteral("unblock_") + TeamSampleIds::kJonas;
        QTRY_VERIFY(shown(row));
        QVERIFY(!shown("unblockNote"));
        f->server->scriptReply(QStringLiteral("/api/team/people/%1/unblock").arg(TeamSampleIds::kJonas), 503, "{}");
        QVERIFY(harness->click(row));
        QTRY_VERIFY(shown("unblockNote"));
        QVERIFY(!text("unblockNote").isEmpty());
        QCOMPARE(harness->property("unblockNote", "color").value<QColor>(),
                 harness->engine()
                     .singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"))
                     ->property("alert")
                     .value<QColor>());
        QVERIFY(shown(row));
        pictures(QStringLiteral("unblock-failed"));
        QVERIFY(harness->click(row));
        QTRY_VERIFY(!harness->item(row));
        QTRY_VERIFY(!shown("unblockNote"));
        QVERIFY(shown("blockedEmpty"));
    }

    // Unblocking from the keyboard: once the person's row goes, the keyboard
    // is on the next one's Unblock, and after the last on past the list.
    void theKeyboardGoesOnWhenAPersonIsUnblocked()
    {
        QVERIFY(settleUntil([&] { return f->model->groups()->available(); }));
        FakeTeamState &team = StandinTeam::of(*f->server)->state();
        QVERIFY(team.block(TeamSampleIds::kJonas).ok());
        QVERIFY(team.block(TeamSampleIds::kSam).ok());
        QVERIFY(load(600));
        QQuickWindow *window = harness->window();
        QTRY_VERIFY(shown("unblock_" + TeamSampleIds::kJonas) && shown("unblock_" + TeamSampleIds::kSam));
        QQuickItem *first = harness->item("unblock_" + TeamSampleIds::kJonas);
        QQuickItem *second = harness->item("unblock_" + TeamSampleIds::kSam);
        if (first->y() > second->y())
            std::swap(first, second);
        QVERIFY(KeyboardReach::tabTo(window, first));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(team.blocked()->size(), 1);
        QTRY_COMPARE(window->activeFocusItem(), second);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(second)});

        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(shown("blockedEmpty"));
        QCOMPARE(window->activeFocusItem(), harness->item("supportRow"));
    }

    void theDeletionAsksForTheMailedCodeAndTheWord()
    {
        QVERIFY(load());
        QVERIFY(harness->click("deleteAccount"));
        QTRY_VERIFY(shown("deleteAccountSheet"));
        QVERIFY(pictures(QStringLiteral("account-delete-explain")));
        QVERIFY(harness->click("deleteSendCode"));
        QTRY_VERIFY(shown("deleteCode"));
        QVERIFY(text("deleteSentTo").startsWith(QStringLiteral("We emailed")));
        const std::optional<QString> code = PersonRoutes::deletionCode(*f->server, QStringLiteral("p-adalovelace1"));
        QVERIFY(code);

        // Without the word the button stays off; a wrong code is refused.
        type("deleteCode", QStringLiteral("000000") == *code ? QStringLiteral("111111") : QStringLiteral("000000"));
        QVERIFY(!enabled("deleteConfirm"));
        type("deleteWord", QStringLiteral(" delete "));
        QVERIFY(enabled("deleteConfirm"));
        QVERIFY(pictures(QStringLiteral("account-delete-code")));
        QVERIFY(harness->click("deleteConfirm"));
        QTRY_VERIFY(shown("deleteProblem"));
        QTRY_VERIFY2(shown("deleteCode"), qPrintable(account().deletion()->problemText()));
        QVERIFY(pictures(QStringLiteral("account-delete-wrong")));

        QCOMPARE(text("deleteProblem"), account().deletion()->problemText());

        // A new code after a wrong one: the right new code deletes the account
        // (the old one is no longer good).
        QVERIFY(harness->click("deleteNewCode"));
        QTRY_VERIFY(shown("deleteCode") && account().deletion()->stepKind() == AccountDeletionModel::Step::EnterCode);
        QVERIFY(!shown("deleteProblem"));
        const std::optional<QString> fresh = PersonRoutes::deletionCode(*f->server, QStringLiteral("p-adalovelace1"));
        QVERIFY(fresh);
        QCOMPARE(text("deleteCodeInput"),
                 QStringLiteral("000000") == *code ? QStringLiteral("111111") : QStringLiteral("000000"));
        type("deleteCode", *fresh);
        QVERIFY(enabled("deleteConfirm"));
        QVERIFY(harness->click("deleteConfirm"));
        QTRY_VERIFY2(account().deletion()->isDeleted(), qPrintable(account().deletion()->problemText()));
        QVERIFY(PersonRoutes::isDeleted(*f->server, QStringLiteral("p-adalovelace1")));
        QTRY_VERIFY(!f->model->signedIn());
    }

    // The right code after a wrong one deletes the account too.
    void theRightCodeAfterAWrongOneDeletes()
    {
        QVERIFY(load());
        QVERIFY(harness->click("deleteAccount"));
        QTRY_VERIFY(shown("deleteAccountSheet"));
        QVERIFY(harness->click("deleteSendCode"));
        QTRY_VERIFY(shown("deleteCode"));
        const std::optional<QString> code = PersonRoutes::deletionCode(*f->server, QStringLiteral("p-adalovelace1"));
        QVERIFY(code);
        type("deleteWord", QStringLiteral("DELETE"));
        type("deleteCode", QStringLiteral("000000") == *code ? QStringLiteral("111111") : QStringLiteral("000000"));
        QVERIFY(harness->click("deleteConfirm"));
        QTRY_VERIFY(shown("deleteProblem") && shown("deleteCode"));
        type("deleteCode", *code);
        QVERIFY(harness->click("deleteConfirm"));
        QTRY_VERIFY2(account().deletion()->isDeleted(), qPrintable(account().deletion()->problemText()));
        QVERIFY(PersonRoutes::isDeleted(*f->server, QStringLiteral("p-adalovelace1")));
    }
};

VEZARU_TEST_GUI_MAIN(TestAccountPage)
#include "tst_accountpage.moc"
