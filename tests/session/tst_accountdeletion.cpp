/*
 * Checks account deletion from its text rules up to a whole run of the model. Table tests feed the
 * static helpers of AccountDeletion and the error mapping of LiveAccountDeletion. The model tests
 * go through Harness, which joins an AccountDeletionModel to a FakeAccountDeletion and leaves two
 * records: a log of the closures the model ran, and the service's own list of requests with their
 * token and code. These tests await sendCode() before deleteAccount(), because canDelete() holds
 * only at the code-entry step.
 */
#include "TaskWait.h"
#include "TestMain.h"
#include "base/JSONValue.h"
#include "fakes/FakeAccountDeletion.h"
#include "session/AccountDeletion.h"
#include "session/AccountDeletionModel.h"
#include "session/LiveAccountDeletion.h"

#include <QSignalSpy>
#include <QTest>

// Deleting the account: the typed checks, the sentences, the scripted service
// and the model's steps.
namespace {

using Step = AccountDeletionModel::Step;
using StepState = AccountDeletionModel::StepState;

// The three sentences are shared by the table of messages and the model tests, so both hold the
// model to the same wording.
const QString wrongCode = QStringLiteral("That code is not right. Check the email and try again.");
const QString expiredCode = QStringLiteral("That code has expired. Ask for a new one.");
const QString signInAgain = QStringLiteral("Your sign-in has expired. Sign in again, then delete your account.");

// Gives the person-token closure a task to return without waiting for anything. The token is taken
// by value, so it lives in the coroutine and not in the caller.
QCoro::Task<std::optional<QString>> storedToken(std::optional<QString> token)
{
    co_return token;
}

// The line is copied into the coroutine but the log is only pointed to, so the harness has to
// outlive the task.
QCoro::Task<> noteCall(QStringList *log, QString line)
{
    log->append(line);
    co_return;
}

// A model over a scripted service; `log` records the closures it runs.
struct Harness
{
    // Shared with the model, so a test can set the next failure or read the calls while the model
    // holds the same service.
    std::shared_ptr<FakeAccountDeletion> service;
    // The closures read both tokens when the model asks for them, not when it is built. An absent
    // or empty person token sends the model on to the seat token.
    std::optional<QString> personToken;
    std::optional<QString> seatToken;
    QStringList log;
    std::unique_ptr<AccountDeletionModel> model;

    // With no arguments there is a stored person token, no seat token, and a service that accepts
    // 123456 and deletes at once. `fromSeat` is the person token the service gives for a seat
    // token; left out, that exchange is refused.
    explicit Harness(std::optional<QString> person = QStringLiteral("p1.stored"), std::optional<QString> seat = {},
                     AccountDeletionOutcome outcome = AccountDeletionOutcome::deleted(),
                     std::optional<QString> fromSeat = {})
        : service(std::make_shared<FakeAccountDeletion>("123456", outcome, fromSeat)), personToken(std::move(person)),
          seatToken(std::move(seat))
    {
        // The closures capture this harness by address, so a Harness must stay where it was built.
        // The last one reads the model's step at the moment it runs, which lets the log prove that
        // the step had already changed.
        model = std::make_unique<AccountDeletionModel>(
            service,
            [this] {
                log.append("read person token");
                return storedToken(personToken);
            },
            [this] {
                log.append("read seat token");
                return seatToken;
            },
            [this](QString token) { return noteCall(&log, "save " + token); },
            [this] { return noteCall(&log, "deleted, step " + QString::number(int(model->stepKind()))); });
    }
};

} // namespace

// Test tables carry their values in a QVariant, which needs this declaration for APIError. It
// specializes a Qt template, so it has to stand at global scope, between the two halves of the
// unnamed namespace.
Q_DECLARE_METATYPE(APIError)

namespace {

class TestAccountDeletion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two shapes pass once the ends are trimmed: exactly six digits, or a longer code. The rows on
    // both sides of each limit set the longer one at 12 to 64 characters.
    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("good");
        QTest::newRow("six digits") << "123456" << true;
        QTest::newRow("six digits, spaced") << "  123456 \n" << true;
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("digits split") << "123 456" << false;
        QTest::newRow("twelve letters and digits") << "abcDEF123456" << true;
        QTest::newRow("eleven") << "abcDEF12345" << false;
        QTest::newRow("sixty-four") << QString(64, 'a') << true;
        QTest::newRow("sixty-five") << QString(65, 'a') << false;
        // Unicode counts these six as digits too, and a check with QChar::isDigit would let them
        // through. Only 0 to 9 are accepted.
        QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666") << false;
        // Trimming touches the ends only, so a newline with text after it stays inside and spoils
        // the code.
        QTest::newRow("trailing newline inside") << "123456\nx" << false;
        QTest::newRow("empty") << "" << false;
    }
    void codes()
    {
        QFETCH(QString, code);
        QFETCH(bool, good);
        QCOMPARE(AccountDeletion::looksLikeCode(code), good);
    }

    // Letter case and outer whitespace are forgiven; a missing letter or a space inside the word
    // is not.
    void confirmWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("good");
        QTest::newRow("upper") << "DELETE" << true;
        QTest::newRow("lower with newline") << "delete\n" << true;
        QTest::newRow("mixed, spaced") << "  Delete " << true;
        QTest::newRow("short") << "DELET" << false;
        QTest::newRow("inner space") << "DE LETE" << false;
        QTest::newRow("empty") << "" << false;
    }
    void confirmWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, good);
        QCOMPARE(AccountDeletion::confirms(typed), good);
    }

    // A rejection that brings its own message shows that message, even for the reasons that have a
    // fixed sentence: wrong-code with "Nope." reads "Nope.", and wrong-code alone reads the fixed
    // text.
    void sentences_data()
    {
        QTest::addColumn<APIError>("error");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("wrong code") << APIError::rejected("wrong-code") << wrongCode;
        QTest::newRow("expired") << APIError::rejected("expired") << expiredCode;
        QTest::newRow("wrong code with message") << APIError::rejected("wrong-code", "Nope.") << "Nope.";
        QTest::newRow("expired with message") << APIError::rejected("expired", "Old.") << "Old.";
        QTest::newRow("other rejection") << APIError::rejected("busy", "Later.") << "Later.";
        // An unlisted reason without a message falls back to the error's general text, as the
        // server and decoding rows do.
        QTest::newRow("other rejection, quiet") << APIError::rejected("busy") << APIError::rejected("busy").message();
        QTest::newRow("unauthorized") << APIError::unauthorized() << signInAgain;
        QTest::newRow("rate") << APIError::rateLimited() << "Too many tries. Please wait a little, then try again.";
        QTest::newRow("offline") << APIError::offline()
                                 << "Could not reach Vezaru. Check your connection and try again.";
        QTest::newRow("unreachable") << APIError::unreachable()
                                     << "Could not reach Vezaru. Check your connection and try again.";
        QTest::newRow("server") << APIError::server(500) << APIError::server(500).message();
        QTest::newRow("conflict") << APIError::conflict("Changed.") << "Changed.";
        // The detail differs between the two sides, so this row also holds that the shown text
        // does not depend on it.
        QTest::newRow("decoding") << APIError::decoding("delete status") << APIError::decoding("x").message();
    }
    void sentences()
    {
        QFETCH(APIError, error);
        QFETCH(QString, sentence);
        QCOMPARE(AccountDeletion::message(error), sentence);
    }

    // The statuses 401, 429 and 503 settle the error alone, whatever code the body holds. The
    // other rows become rejections, whose reason is taken from `code`, then from `reason`, and
    // last from the status number.
    void failureTable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<APIError>("error");
        QTest::newRow("200 ok false busy")
            << 200 << QByteArray(R"({"ok":false,"code":"busy"})") << APIError::rejected("busy");
        // Nothing in the body names a reason, so the status does: 200 becomes "http200".
        QTest::newRow("200 bare") << 200 << QByteArray(R"({"ok":false})") << APIError::rejected("http200");
        QTest::newRow("409 reason") << 409 << QByteArray(R"({"reason":"wrong-code","error":""})")
                                    << APIError::rejected("wrong-code");
        // With both fields present `code` wins, so "other" is dropped and the message still comes
        // from `error`.
        QTest::newRow("409 code first") << 409 << QByteArray(R"({"code":"expired","reason":"other","error":"Old."})")
                                        << APIError::rejected("expired", "Old.");
        // JSON null has no fields to look up, so this ends like an object without a reason.
        QTest::newRow("404 not json") << 404 << QByteArray("null") << APIError::rejected("http404");
        // A `code` that is not a string is passed over, and `reason` is used in its place.
        QTest::newRow("code number") << 400 << QByteArray(R"({"code":4,"reason":"bad"})") << APIError::rejected("bad");
        QTest::newRow("401") << 401 << QByteArray(R"({"code":"x"})") << APIError::unauthorized();
        QTest::newRow("429") << 429 << QByteArray("{}") << APIError::rateLimited();
        QTest::newRow("503") << 503 << QByteArray(R"({"code":"x"})") << APIError::server(503);
    }
    void failureTable()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(APIError, error);
        // The parsed body is dereferenced without a check, so a new row needs a body that parses
        // as JSON.
        QCOMPARE(LiveAccountDeletion::failure(status, *JSONValue::fromJson(body)), error);
    }

    // The model tests rest on how this double behaves, so its own rules are pinned here: which
    // failure is used when, and what is written down.
    void fakeService()
    {
        // The last argument fails the first call only: the first request is offline and the second
        // succeeds.
        FakeAccountDeletion fake("123456", AccountDeletionOutcome::handledByTeam("Soon."), std::nullopt,
                                 APIError::offline());
        QCOMPARE(awaitTask(fake.requestCode("p1.a")).error(), APIError::offline());
        QCOMPARE(*awaitTask(fake.requestCode("p1.a")), FakeAccountDeletion::sampleSentTo());
        QCOMPARE(awaitTask(fake.deleteAccount("p1.a", "000000")).error(), APIError::rejected("wrong-code"));
        // A set failure is spent by the next call. The right code therefore fails once with 500,
        // and the same call then gives the outcome.
        fake.setFailNext(APIError::server(500));
        QCOMPARE(awaitTask(fake.deleteAccount("p1.a", "123456")).error(), APIError::server(500));
        QCOMPARE(*awaitTask(fake.deleteAccount("p1.a", "123456")), AccountDeletionOutcome::handledByTeam("Soon."));
        // The seat exchange below still answers with its own refusal, because this fake was given
        // no person token to hand out.
        fake.setFailNext(APIError::server(500));
        QCOMPARE(awaitTask(fake.personTokenFromSeat("d1.a.b.c")).error(),
                 APIError::rejected("shared-seat", "Sign in with your email instead."));
        // Failed calls are recorded just like successful ones, so a test can count every attempt
        // that reached the service.
        QCOMPARE(fake.calls(),
                 (QStringList{"request p1.a", "request p1.a", "confirm p1.a 000000", "confirm p1.a 123456",
                              "confirm p1.a 123456", "fromSeat d1.a.b.c"}));
        // The part before the @ ends in two asterisks: the address shown to the person is masked.
        QVERIFY(FakeAccountDeletion::sampleSentTo().section('@', 0, 0).endsWith("**"));
    }

    // Follows one run from the explanation to the final step and checks the signals, the closures
    // and the requests along the way.
    void happyRoad()
    {
        Harness h;
        QSignalSpy steps(h.model.get(), &AccountDeletionModel::stepChanged);
        QCOMPARE(h.model->step(), StepState::explain());
        // Code and word are both right; the step alone makes this false, as no code has been sent
        // yet.
        QVERIFY(!h.model->canDelete("123456", "DELETE"));
        awaitTask(h.model->sendCode());
        QCOMPARE(h.model->step(), StepState::enterCode(FakeAccountDeletion::sampleSentTo()));
        QCOMPARE(h.model->sentTo(), FakeAccountDeletion::sampleSentTo());
        QCOMPARE(steps.count(), 2); // sending, then the code's screen
        QVERIFY(h.model->canDelete(" 123456 ", "delete"));
        QVERIFY(!h.model->canDelete("12345", "DELETE"));
        QVERIFY(!h.model->canDelete("123456", "DELET"));

        // The code is trimmed before it goes out: " 123456\n" reaches the service as "123456", as
        // the calls below show.
        awaitTask(h.model->deleteAccount(" 123456\n", "Delete"));
        QCOMPARE(h.model->step(), StepState::done(AccountDeletionOutcome::deleted()));
        QVERIFY(h.model->isDeleted());
        QCOMPARE(h.model->doneMessage(), AccountDeletion::doneBody());
        QVERIFY(!h.model->hasProblem());
        // onDeleted runs after the step says done; the token is read once.
        QCOMPARE(h.log, (QStringList{"read person token", "deleted, step " + QString::number(int(Step::Done))}));
        QCOMPARE(h.service->calls(), (QStringList{"request p1.stored", "confirm p1.stored 123456"}));
        QVERIFY(!h.model->canDelete("123456", "DELETE"));

        // Done is final.
        awaitTask(h.model->deleteAccount("123456", "DELETE"));
        // Still the one request and the one confirmation, so the extra attempt stopped inside the
        // model.
        QCOMPARE(h.service->calls().size(), 2);
    }

    // The done step has a second outcome, in which people finish the work later. The model then
    // shows the service's message, does not count the account as deleted, and does not run the
    // onDeleted closure.
    void handledByTeam()
    {
        Harness h(QStringLiteral("p1.stored"), std::nullopt, AccountDeletionOutcome::handledByTeam("Within a week."));
        awaitTask(h.model->sendCode());
        awaitTask(h.model->deleteAccount("123456", "DELETE"));
        QCOMPARE(h.model->step(), StepState::done(AccountDeletionOutcome::handledByTeam("Within a week.")));
        QVERIFY(!h.model->isDeleted());
        QCOMPARE(h.model->doneMessage(), QStringLiteral("Within a week."));
        QCOMPARE(h.log, QStringList{"read person token"}); // the session is left alone
    }

    // The word is checked before the code, so with both wrong the person is told about the word
    // first.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("both wrong") << "12"
                                    << "DELET"
                                    << "Type DELETE to confirm.";
        QTest::newRow("word wrong") << "123456"
                                    << ""
                                    << "Type DELETE to confirm.";
        QTest::newRow("code wrong") << "12345"
                                    << "DELETE"
                                    << "Enter the six digit code from the email.";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        Harness h;
        awaitTask(h.model->sendCode());
        // Kept for comparison: a refusal made on the device must leave both the step and the
        // address it carries as they were.
        const StepState before = h.model->step();
        awaitTask(h.model->deleteAccount(code, typed));
        QCOMPARE(h.model->problemText(), problem);
        QCOMPARE(h.model->step(), before);
        QCOMPARE(h.service->calls().size(), 1); // only the code request
    }

    // An empty failure leaves the fake to judge the code itself, so 654321 is refused as wrong. An
    // expired code sends the person back to the explanation, where a new one can be requested; the
    // other failures stay on the code's screen for another try.
    void deletionFailures_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<APIError>>("failure");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("backToExplain");
        QTest::newRow("wrong code") << "654321" << std::optional<APIError>() << wrongCode << false;
        QTest::newRow("expired") << "123456" << std::optional(APIError::rejected("expired")) << expiredCode << true;
        QTest::newRow("expired with message")
            << "123456" << std::optional(APIError::rejected("expired", "Old.")) << "Old." << true;
        QTest::newRow("offline") << "123456" << std::optional(APIError::offline())
                                 << "Could not reach Vezaru. Check your connection and try again." << false;
        QTest::newRow("unauthorized") << "123456" << std::optional(APIError::unauthorized()) << signInAgain << false;
    }
    void deletionFailures()
    {
        QFETCH(QString, code);
        QFETCH(std::optional<APIError>, failure);
        QFETCH(QString, problem);
        QFETCH(bool, backToExplain);
        Harness h;
        awaitTask(h.model->sendCode());
        // Set only after the code was requested, or sendCode() would use up the failure instead of
        // the deletion.
        h.service->setFailNext(failure);
        awaitTask(h.model->deleteAccount(code, "DELETE"));
        QCOMPARE(h.model->problemText(), problem);
        QCOMPARE(h.model->step(),
                 backToExplain ? StepState::explain() : StepState::enterCode(FakeAccountDeletion::sampleSentTo()));
        QCOMPARE(h.log, QStringList{"read person token"});
        // From the explanation there is no code left to correct, so the second attempt below makes
        // sense only for the other rows.
        if (backToExplain)
            return;
        // Corrected, it goes through with the same token, and the problem is cleared.
        awaitTask(h.model->deleteAccount("123456", "DELETE"));
        QVERIFY(h.model->isDeleted());
        QVERIFY(!h.model->hasProblem());
        QCOMPARE(h.service->calls().last(), QStringLiteral("confirm p1.stored 123456"));
    }

    // A failed request returns the model to the step it started from: to the explanation the first
    // time, and to the code's screen when a code had already been sent.
    void codeRequestFailures()
    {
        Harness h;
        h.service->setFailNext(APIError::rateLimited());
        awaitTask(h.model->sendCode());
        QCOMPARE(h.model->step(), StepState::explain());
        QCOMPARE(h.model->problemText(), QStringLiteral("Too many tries. Please wait a little, then try again."));

        awaitTask(h.model->sendCode());
        QVERIFY(!h.model->hasProblem());
        QCOMPARE(h.model->stepKind(), Step::EnterCode);

        // "Send a new code" that fails stays on the code's screen with the address.
        h.service->setFailNext(APIError::offline());
        awaitTask(h.model->sendCode());
        QCOMPARE(h.model->step(), StepState::enterCode(FakeAccountDeletion::sampleSentTo()));
        QVERIFY(h.model->hasProblem());
    }

    // With no person token stored, the model reads the seat token, has it exchanged, saves the
    // result and keeps it. The later deletion uses the kept token, so the exchange and the save
    // happen once.
    void seatTokenExchangedOnce()
    {
        Harness h(std::nullopt, QStringLiteral("d1.c.dev.s"), AccountDeletionOutcome::deleted(),
                  QStringLiteral("p1.fromseat"));
        awaitTask(h.model->sendCode());
        QCOMPARE(h.model->token(), std::optional<QString>("p1.fromseat"));
        QCOMPARE(h.log, (QStringList{"read person token", "read seat token", "save p1.fromseat"}));
        // Emptied so that the size checked below counts the deletion's closures alone.
        h.log.clear();
        awaitTask(h.model->deleteAccount("123456", "DELETE"));
        QCOMPARE(h.log.size(), 1); // only onDeleted: no token closure again
        QCOMPARE(h.service->calls(),
                 (QStringList{"fromSeat d1.c.dev.s", "request p1.fromseat", "confirm p1.fromseat 123456"}));
    }

    void seatTokenRefused()
    {
        // The person token is present but empty here, and has to count as none: the model goes on
        // to the seat token.
        Harness h(QString(), QStringLiteral("d1.c.dev.s"));
        awaitTask(h.model->sendCode());
        QCOMPARE(h.model->step(), StepState::explain());
        QCOMPARE(h.model->problemText(), QStringLiteral("Sign in with your email instead."));
        QCOMPARE(h.model->token(), std::nullopt);
        // The refused exchange ends the attempt, so no code is requested with a token that was
        // never obtained.
        QCOMPARE(h.service->calls(), QStringList{"fromSeat d1.c.dev.s"});
    }

    // Without either token the model stops before the service is called, and the person is asked
    // to sign in again.
    void noTokenAtAll()
    {
        Harness h(std::nullopt, QString());
        QSignalSpy problems(h.model.get(), &AccountDeletionModel::problemChanged);
        awaitTask(h.model->sendCode());
        QCOMPARE(h.model->step(), StepState::explain());
        QCOMPARE(h.model->problemText(), signInAgain);
        QVERIFY(h.service->calls().isEmpty());
        awaitTask(h.model->sendCode());
        QCOMPARE(problems.count(), 3); // set, cleared, set again
    }

    void canDeleteOnlyWhileEnteringCode()
    {
        Harness h;
        QList<std::pair<Step, bool>> seen;
        // canDelete() is sampled inside the signal, so it must already match the new step when
        // stepChanged goes out. A listener that asks at that moment would otherwise act on the old
        // answer.
        connect(h.model.get(), &AccountDeletionModel::stepChanged, this, [&] {
            seen.append({h.model->stepKind(), h.model->canDelete("123456", "DELETE")});
        });
        QVERIFY(!h.model->canDelete("123456", "DELETE"));
        awaitTask(h.model->sendCode());
        // This makes the first deletion fail, which adds the pair Deleting and EnterCode before
        // the run that ends in Done.
        h.service->setFailNext(APIError::server(500));
        awaitTask(h.model->deleteAccount("123456", "DELETE"));
        awaitTask(h.model->deleteAccount("123456", "DELETE"));
        const QList<std::pair<Step, bool>> expected{{Step::SendingCode, false}, {Step::EnterCode, true},
                                                    {Step::Deleting, false},    {Step::EnterCode, true},
                                                    {Step::Deleting, false},    {Step::Done, false}};
        QCOMPARE(seen, expected);
    }

    void texts()
    {
        QCOMPARE(AccountDeletion::title(), QStringLiteral("Delete my account"));
        QCOMPARE(AccountDeletion::whatGoes().size(), 5);
        QCOMPARE(AccountDeletion::whatGoes().first(),
                 QStringLiteral("Your Zurur iv Adoze and everything it remembers about you."));
        QCOMPARE(AccountDeletion::teamWillFinish(),
                 QStringLiteral("A person on the Vezaru team will finish deleting your account within 7 days and email "
                                "you when it is done."));
        Harness h;
        // Both values are read by property name through the meta-object, so a renamed property
        // fails here at run time, not when compiling.
        QCOMPARE(h.model->property("confirmWord").toString(), QStringLiteral("DELETE"));
        QCOMPARE(h.model->property("step").value<Step>(), Step::Explain);
    }
};

} // namespace

// The test class is declared in this source file, so the output of moc has to be included after
// it.
VEZARU_TEST_MAIN(TestAccountDeletion)
#include "tst_accountdeletion.moc"
