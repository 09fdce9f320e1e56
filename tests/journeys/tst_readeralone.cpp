#include "AppModelFixture.h"
#include "JourneyCase.h"
#include "ScreenReader.h"
#include "TestMain.h"

#include <QTest>

// A person who does not see the screen and uses no mouse, with Orca: signs
// in with the password form by keys alone and is on the home's first control
// at once; opens the account, its delete sheet (heard as a dialog with its
// warning) and leaves it by Escape, back on its button with the account
// still up; opens and closes the connect sheet, back on the row that opened
// it; opens the tray's panel and closes it with Escape. At each stop Orca's
// words and the keyboard's place are checked.
class TestReaderAlone : public JourneyCase
{
    Q_OBJECT
    ScreenReader reader;
    // The sanitized program is slow to answer Orca when a screen has just been made.
    static constexpr int speaks = 15000;

    bool hears(const QStringList &words, qsizetype mark, const QString &after)
    {
        const QString missed = reader.missed(words, mark, after, speaks);
        return missed.isEmpty() || journey.fail(missed);
    }
    static Find deleteButton() { return Find::button(QStringLiteral("Delete my account")); }
    static Find deleteSheet() { return {QStringLiteral("Delete my account"), QStringLiteral("dialog")}; }
    static Find accountSheet() { return {QStringLiteral("Account"), QStringLiteral("dialog")}; }
    static Find appsRow() { return Find::buttonWith(QStringLiteral("Connect your apps")); }
    static Find connectSheet() { return {QStringLiteral("Connect your apps"), QStringLiteral("dialog")}; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp({.tray = true}), journey.why());
        QVERIFY2(reader.start(journey.desktop), qPrintable(reader.error()));
        QVERIFY2(journey.launch(), journey.why());
    }

    void signInByKeys()
    {
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("I have a link"))), journey.why());
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("I have a link"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Sign in with a password"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        // The form's first field takes the keyboard; the password is the next stop.
        QVERIFY2(journey.hasKeyboard(Find::field(QStringLiteral("Email address")).last()), journey.why());
        QVERIFY2(journey.type(AppModelFixture::email), journey.why());
        const qsizetype toPassword = reader.mark();
        QVERIFY2(journey.key(QStringLiteral("Tab")), journey.why());
        QVERIFY2(journey.hasKeyboard(Journey::passwordField()), journey.why());
        // Orca says which field it is, and that it is a password's (not the
        // bare "password text" of a field without a name).
        QVERIFY2(hears({QStringLiteral("Password password text")}, toPassword,
                       QStringLiteral("Tab to the password field")),
                 journey.why());
        QVERIFY2(journey.type(AppModelFixture::password), journey.why());
        const qsizetype mark = reader.mark();
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        // Home's first row has the keyboard before any Tab, and Orca says it.
        const Find home = Find::button(QStringLiteral("Home"), QStringLiteral("Sidebar"));
        QVERIFY2(journey.hasKeyboard(home, 60000), journey.why());
        QVERIFY2(hears({QStringLiteral("Home"), QStringLiteral("push button")}, mark, QStringLiteral("the sign-in")),
                 journey.why());
    }

    void theDeleteSheetGoesByEscape()
    {
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Account and devices")), 60), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(accountSheet()), journey.why());
        QVERIFY2(journey.tabTo(deleteButton(), 80), journey.why());
        const qsizetype mark = reader.mark();
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(deleteSheet()), journey.why());
        QVERIFY2(hears({QStringLiteral("Delete my account"), QStringLiteral("dialog")}, mark,
                       QStringLiteral("opening the delete sheet")),
                 journey.why());
        QVERIFY2(hears({QStringLiteral("This deletes your Vezaru account for good")}, mark,
                       QStringLiteral("opening the delete sheet")),
                 journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Cancel"), deleteSheet().name)), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(deleteSheet()), journey.why());
        QVERIFY2(journey.hasKeyboard(deleteButton()), journey.why());
        QVERIFY2(journey.waitShows(accountSheet()), journey.why());
    }

    void theConnectSheetGivesTheKeyboardBack()
    {
        QVERIFY2(journey.tabTo(appsRow(), 80), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(connectSheet()), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(connectSheet()), journey.why());
        QVERIFY2(journey.hasKeyboard(appsRow()), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(accountSheet()), journey.why());
    }

    void theTrayPanelGoesByEscape()
    {
        const Find panel{QStringLiteral("Vezaru"), QStringLiteral("panel")};
        QVERIFY2(journey.pressTrayItem(), journey.why());
        QVERIFY2(journey.waitShows(panel), journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Open Vezaru"), panel.name)), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(panel), journey.why());
    }
};

VEZARU_TEST_MAIN(TestReaderAlone)
#include "tst_readeralone.moc"
