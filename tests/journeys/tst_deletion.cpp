#include "AppModelFixture.h"
#include "JourneyCase.h"
#include "PersonRoutes.h"
#include "StandinWire.h"
#include "TestMain.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTest>

// A person deletes their account: the sheet mails a code, the person reads it
// in their mail (the stand-in's mail page), types it and the word, and the
// account is gone.
class TestDeletion : public JourneyCase
{
    Q_OBJECT

    QNetworkAccessManager nam;

    // The six-digit code in the person's mail, or empty while none has come.
    QString mailedCode()
    {
        QUrl page = journey.server->baseUrl();
        page.setPath(QStringLiteral("/dev/mail"));
        page.setQuery(QStringLiteral("to=") + AppModelFixture::email);
        const WireAnswer mail = exchange(nam, QNetworkRequest(page), "GET");
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("<code>([0-9]{6})</code>")).match(QString::fromUtf8(mail.body));
        return match.hasMatch() && mail.body.contains("It works once, for 15 minutes.") ? match.captured(1) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
    }

    void deleteTheAccountWithTheCodeFromTheMail()
    {
        QVERIFY2(journey.press(Find::button(QStringLiteral("Account"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Delete my account")), 60000), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Email me a code"))), journey.why());
        const Find code = Find::field(QStringLiteral("Code from the email"));
        QVERIFY2(journey.waitShows(code), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("It works once, for 15 minutes."))), journey.why());

        const QString mailed = mailedCode();
        QVERIFY(!mailed.isEmpty());
        QVERIFY2(journey.typeInto(code, mailed), journey.why());
        QVERIFY2(journey.typeInto(Find::field(QStringLiteral("Type DELETE to confirm")), QStringLiteral("DELETE")),
                 journey.why());
        // The sheet's own button, after the page's of the same name.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Delete my account")).last()), journey.why());
        // The program goes back to its sign-in page and says so.
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Your Vezaru account is deleted."))), journey.why());
        QVERIFY(PersonRoutes::isDeleted(*journey.server, journey.server->state().account().personId));
        QCOMPARE(mailedCode(), QString()); // used up
    }
};

VEZARU_TEST_MAIN(TestDeletion)
#include "tst_deletion.moc"
