/*
 * Exercises an owner check that asks for a password through PAM: choosing a service file, probing
 * whether it can ask, then running one prompt from evaluate through answer or cancel to an
 * outcome. One folder, prepared before the first case, serves the whole run, and each PAM case
 * builds its own PamOwnerAuth from options for that setup. Cases that need PAM skip unless the
 * pam_wrapper preload is active; the service lookup and FakeOwnerAuth cases run without it. An
 * evaluation task is started first, then answered or cancelled, and awaited last, because its
 * result depends on that input.
 */
#include "MissingDependency.h"
#include "PamTestUser.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "devices/PamOwnerAuth.h"
#include "devices/PamRun.h"
#include "fakes/FakeOwnerAuth.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Biometry = LockPolicy::Biometry;
using Outcome = OwnerAuth::Outcome;

namespace {

// Given to PamTestUser::prepare and typed again as the answer, so the success rows hold only while
// both uses share this value.
const QString rightPassword = QStringLiteral("correct-horse");

} // namespace

// Qt Test runs the private slots as cases. A slot ending in _data supplies the rows for the case
// of the same name, while initTestCase and cleanup are called around the cases.
class TestOwnerAuth : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every worker has returned and ended its PAM handle.
    void verifyPamEnded()
    {
        // The handle count means something only once the workers are idle, since a running one may
        // still hold its handle. On a timeout QVERIFY returns from this helper, so the count is
        // then not compared.
        QVERIFY(PamRun::waitIdle(std::chrono::seconds(5)));
        QCOMPARE(PamRun::handlesOpen(), 0);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(PamTestUser::prepare(m_dir, rightPassword)); }

    // Runs after each case, and once per data row, so a handle left open is reported against the
    // row that left it. Without the wrapper the PAM cases have skipped and there is nothing to
    // wait for.
    void cleanup()
    {
        if (PamTestUser::underPamWrapper())
            verifyPamEnded();
    }

    void installedServices_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{QStringLiteral("vezaru"), QStringLiteral("other"), QStringLiteral("login")};
        QTest::newRow("own service first") << all << all;
        // The result follows the candidate order, not the order or folder of the files: "login"
        // lands in etc and "other" in vendor, yet "other" comes first because it stands earlier
        // among the candidates.
        QTest::newRow("other, then login") << QStringList{"login", "other"} << QStringList{"other", "login"};
        QTest::newRow("login only") << QStringList{"login"} << QStringList{"login"};
        // The file exists, but its name is not a candidate, so it is not reported.
        QTest::newRow("none") << QStringList{"sshd"} << QStringList{};
    }

    void installedServices()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QTemporaryDir etc;
        QTemporaryDir vendor;
        // Files may sit in either folder.
        for (int i = 0; i < files.size(); ++i) {
            // Even positions go to etc and odd ones to vendor. The "own service first" row thus
            // puts its first and third names in etc and the second in vendor.
            QFile file((i % 2 ? vendor : etc).filePath(files[i]));
            // Opening for writing creates an empty file, which is enough to count as installed;
            // the content is not looked at here.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList candidates{"vezaru", "other", "login"};
        QCOMPARE(PamOwnerAuth::installedServices(candidates, {etc.path(), vendor.path()}), expected);
    }

    void installedServicesRejectsPaths()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        // This file really exists below the folder, so joining the first candidate to the path
        // would find it. The empty result shows that such a name is refused for its form.
        QFile file(dir.filePath(QStringLiteral("sub/vezaru")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString sub = QStringLiteral("sub");
        // "." and "sub" exist too, but as directories, which must not pass as service files.
        QCOMPARE(PamOwnerAuth::installedServices({"sub/vezaru", "../sub/vezaru", ".", sub}, {dir.path()}),
                 QStringList{});
    }

    void availability_data()
    {
        QTest::addColumn<QStringList>("services");
        QTest::addColumn<Biometry>("expected");
        QTest::addColumn<QString>("service");
        // Qt Test stores a bare string literal in a row as a QString, so it fits the QString
        // column.
        QTest::newRow("asks for a password") << QStringList{"vezaru-test"} << Biometry::ready << "vezaru-test";
        QTest::newRow("denies") << QStringList{"vezaru-deny"} << Biometry::none << "";
        QTest::newRow("falls back past a denying stack")
            << QStringList{"vezaru-deny", "vezaru-test"} << Biometry::ready << "vezaru-test";
        QTest::newRow("no service file") << QStringList{"vezaru-missing"} << Biometry::none << "";
    }

    void availability()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        QFETCH(QStringList, services);
        QFETCH(Biometry, expected);
        QFETCH(QString, service);
        PamOwnerAuth auth(PamTestUser::options(services));
        // Connected before the first refresh, so the one change from none to ready is counted.
        QSignalSpy changed(&auth, &OwnerAuth::availabilityChanged);
        QCOMPARE(auth.availability(), Biometry::none);
        QCOMPARE(awaitTask(auth.refreshAvailability()), expected);
        QCOMPARE(auth.availability(), expected);
        QCOMPARE(auth.service(), service);
        // The signal marks a change, not a finished check: availability starts as none, so a probe
        // that ends in none emits nothing.
        QCOMPARE(changed.count(), expected == Biometry::none ? 0 : 1);
        // A stack is probed once: checking again runs no new PAM transaction.
        auto again = auth.refreshAvailability();
        // Checked before awaiting: the task has to be complete as soon as it is returned, which
        // shows that the stored result was used. Awaiting first would hide a second run.
        QVERIFY(again.isReady());
        QCOMPARE(awaitTask(again), expected);
        // Nothing was shown: the check asks the person nothing.
        QVERIFY(!auth.prompting());
        QCOMPARE(auth.lockName(), QStringLiteral("your password"));
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("answer"); // empty: "Not now"
        QTest::addColumn<bool>("echoes");
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("right password opens") << "vezaru-test" << rightPassword << false << Outcome::success;
        QTest::newRow("wrong password does not") << "vezaru-test"
                                                 << "wrong-horse" << false << Outcome::failure;
        QTest::newRow("not now keeps it locked") << "vezaru-test"
                                                 << "" << false << Outcome::cancelled;
        QTest::newRow("echoing prompt") << "vezaru-echo" << rightPassword << true << Outcome::success;
    }

    void evaluate()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        QFETCH(QString, service);
        QFETCH(QString, answer);
        QFETCH(bool, echoes);
        QFETCH(Outcome, expected);
        PamOwnerAuth auth(PamTestUser::options({service}));
        QCOMPARE(awaitTask(auth.refreshAvailability()), Biometry::ready);

        auto task = auth.evaluate(QStringLiteral("open your Zurur iv Adoze"), QStringLiteral("Not now"));
        // evaluate only starts the run. The prompt opens later, once PAM asks, so the prompt
        // fields below can be read only after this wait.
        QVERIFY(settleUntil([&] { return auth.prompting(); }));
        QCOMPARE(auth.promptText(), QStringLiteral("Password:"));
        QCOMPARE(auth.promptEchoes(), echoes);
        QCOMPARE(auth.reason(), QStringLiteral("open your Zurur iv Adoze"));
        QCOMPARE(auth.cancelTitle(), QStringLiteral("Not now"));
        // Only one prompt at a time.
        QCOMPARE(awaitTask(auth.evaluate(QStringLiteral("again"), QStringLiteral("Not now"))), Outcome::failure);
        // The refused second call must leave the first prompt open, or the answer below would have
        // nothing to reach.
        QVERIFY(auth.prompting());

        if (answer.isEmpty())
            auth.cancel();
        else
            auth.answer(answer);
        QCOMPARE(awaitTask(task), expected);
        // Once the task has its outcome the prompt is closed and its texts are cleared, whether it
        // ended by an answer or by cancel.
        QVERIFY(!auth.prompting());
        QVERIFY(auth.promptText().isEmpty());
        QVERIFY(auth.reason().isEmpty());
    }

    void promptsAgainAfterNotNow()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        // No availability check first: the first prompt finds its service itself.
        PamOwnerAuth auth(PamTestUser::options({"vezaru-deny", "vezaru-test"}));
        auto first = auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        QVERIFY(settleUntil([&] { return auth.prompting(); }));
        auth.cancel();
        QCOMPARE(awaitTask(first), Outcome::cancelled);
        // An answer with no prompt open goes nowhere.
        auth.answer(rightPassword);

        auto second = auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        // A password kept from the stray answer above could settle this run by itself. Waiting for
        // a prompt shows that the run still asks.
        QVERIFY(settleUntil([&] { return auth.prompting(); }));
        auth.answer(rightPassword);
        QCOMPARE(awaitTask(second), Outcome::success);
        // The denying stack stands first in the list, so the run moved on to the second candidate
        // without a separate availability check.
        QCOMPARE(auth.service(), QStringLiteral("vezaru-test"));
    }

    void notNowBeforePamAsks()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        PamOwnerAuth auth(PamTestUser::options({"vezaru-test"}));
        QCOMPARE(awaitTask(auth.refreshAvailability()), Biometry::ready);
        auto task = auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        // No events are processed between evaluate and cancel, so the cancel arrives before a
        // prompt could be shown.
        auth.cancel();
        QCOMPARE(awaitTask(task), Outcome::cancelled);
        // The prompt of the dropped run never shows.
        QCoreApplication::processEvents();
        // The task can end as cancelled while its worker is still running. Waiting for the worker,
        // then processing events once more, lets a late prompt arrive if one was queued; checking
        // sooner could miss it.
        QVERIFY(PamRun::waitIdle(std::chrono::seconds(5)));
        QCoreApplication::processEvents();
        QVERIFY(!auth.prompting());
    }

    void unavailableEvaluationFails()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        PamOwnerAuth auth(PamTestUser::options({"vezaru-deny"}));
        // With only a denying stack the call ends as a failure instead of waiting for an answer
        // that nobody can give.
        QCOMPARE(awaitTask(auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"))), Outcome::failure);
        QVERIFY(!auth.prompting());
    }

    void destroyedWhileAsking()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        // Held by a raw pointer so that the test decides the moment of destruction, in the middle
        // of a prompt.
        auto *auth = new PamOwnerAuth(PamTestUser::options({"vezaru-test"}));
        QCOMPARE(awaitTask(auth->refreshAvailability()), Biometry::ready);
        auto task = auth->evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        QVERIFY(settleUntil([&] { return auth->prompting(); }));
        delete auth;
        // The task outlives its object, so destruction has to settle it as cancelled; otherwise
        // this wait would not get a result. cleanup then checks that the worker has let go of PAM
        // as well.
        QCOMPARE(awaitTask(task), Outcome::cancelled);
    }

    void fakeScriptsOutcomes()
    {
        FakeOwnerAuth auth;
        QCOMPARE(awaitTask(auth.refreshAvailability()), Biometry::ready);
        auth.setAvailability(Biometry::none);
        QCOMPARE(auth.availability(), Biometry::none);

        // A queued outcome serves one evaluate call and opens no prompt. It is used up here, so
        // the next call waits for an answer.
        auth.queueOutcome(Outcome::failure);
        QCOMPARE(awaitTask(auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"))), Outcome::failure);

        // Nothing queued: a prompt opens and waits for the person.
        auth.setPassword(QStringLiteral("secret"));
        auto wrong = auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        // The fake opens its prompt inside evaluate, so no settling is needed, unlike with the PAM
        // class.
        QVERIFY(auth.prompting());
        auth.answer(QStringLiteral("guess"));
        QCOMPARE(awaitTask(wrong), Outcome::failure);
        auto right = auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        auth.answer(QStringLiteral("secret"));
        QCOMPARE(awaitTask(right), Outcome::success);
        auto later = auth.evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        auth.cancel();
        QCOMPARE(awaitTask(later), Outcome::cancelled);
        QVERIFY(!auth.prompting());

        // The log keeps the calls made through the owner check itself, in order. The scripting
        // calls setAvailability, queueOutcome and setPassword do not appear in it.
        const QStringList expected{"refreshAvailability",   "evaluate open|Not now",
                                   "evaluate open|Not now", "answer",
                                   "evaluate open|Not now", "answer",
                                   "evaluate open|Not now", "cancel"};
        QCOMPARE(auth.calls(), expected);
        // One evaluation with a queued outcome plus three that opened a prompt.
        QCOMPARE(auth.evaluations(), 4);
    }

    void fakeDestroyedWhileAsking()
    {
        auto *auth = new FakeOwnerAuth;
        auto task = auth->evaluate(QStringLiteral("open"), QStringLiteral("Not now"));
        delete auth;
        QCOMPARE(awaitTask(task), Outcome::cancelled);
    }
};

VEZARU_TEST_MAIN(TestOwnerAuth)
#include "tst_ownerauth.moc"
