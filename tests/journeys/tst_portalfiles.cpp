#include "JourneyCase.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// A person whose desktop has the portal picks files in the portal's own
// chooser (its GTK dialog, a program of its own), as on their GNOME
// desktop: they change their mind once, attach a note in Talk, save a file
// a reply carries and the trust page's record. The chooser stands over the
// window, and the keyboard comes back to where it was when it goes.
class TestPortalFiles : public JourneyCase
{
    Q_OBJECT
    QString assistant;
    QString document;
    QByteArray documentBytes;

    Find composerField() const { return Find::field(QStringLiteral("Talk to ") + assistant); }
    static Find attachButton() { return {QStringLiteral("Attach a photo or file")}; }
    static Find attachedChip() { return {QStringLiteral("Attached: Harbor notes.txt")}; }
    QJsonArray threadRows() const
    {
        return journey.server->state().payload(QStringLiteral("thread")).value(QLatin1String("items")).toArray();
    }
    int captures() const { return journey.sent(QStringLiteral("/api/dash/capture")); }

    // The attach menu's Files by keyboard: Tab to the paperclip, Space, Tab
    // to Files in the menu, Space.
    bool openFilesByKeyboard()
    {
        if (!journey.keyboardTo())
            return false;
        const AtspiTree now = journey.tree();
        const bool there = now.focused() >= 0 && journey.locate(now, attachButton()) == now.focused();
        if ((!there && !journey.tabTo(attachButton())) || !journey.key(QStringLiteral("space")))
            return false;
        return journey.waitShows(Find::button(QStringLiteral("Files")))
            && journey.tabTo(Find::button(QStringLiteral("Files")), 4) && journey.key(QStringLiteral("space"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp({.portal = true}), journey.why());
        assistant = journey.server->state().account().assistantName;
        document = journey.desktop.home() + QStringLiteral("/Documents/Harbor notes.txt");
        documentBytes = "Harbor & Pine workshop\n- invoice by Friday\n";
        QVERIFY(JourneyDesktop::writeFile(document, documentBytes));

        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Talk to ") + assistant)), journey.why());
        QVERIFY2(journey.waitShows(composerField()), journey.why());
    }

    // A failed step may leave the portal's chooser open over the next.
    void cleanup()
    {
        for (const QString &title : {QStringLiteral("Attach files"), QStringLiteral("Save report.pdf"),
                                     QStringLiteral("Save your activity record")}) {
            if (journey.portalTree().find(title, QStringLiteral("file chooser")) >= 0)
                journey.cancelPortal(title);
        }
    }

    // Files from the attach menu opens the portal's chooser over the window;
    // Escape there leaves the message as it was, and the keyboard is on the
    // paperclip again: Space opens its menu.
    void cancelGivesTheKeyboardBack()
    {
        const int before = captures();
        QVERIFY2(openFilesByKeyboard(), journey.why());
        QVERIFY2(journey.waitPortalChooser(QStringLiteral("Attach files")), journey.why());
        const QString window = journey.mainWindowId();
        QVERIFY(!window.isEmpty());
        QCOMPARE(journey.portalChooserOver(QStringLiteral("Attach files")), window);
        {
            // It holds the window while it shows, and offers the kinds asked for, the first one chosen.
            const AtspiTree portal = journey.portalTree();
            const int chooser = portal.find(QStringLiteral("Attach files"), QStringLiteral("file chooser"));
            QVERIFY(chooser >= 0);
            QVERIFY(portal.nodes.at(chooser).has(AtspiState::Modal));
            QVERIFY2(portal.find(QStringLiteral("Photos, PDFs and text"), QStringLiteral("combo box"), chooser) >= 0,
                     qPrintable(portal.outline(chooser)));
        }
        QVERIFY2(journey.cancelPortal(QStringLiteral("Attach files")), journey.why());

        QVERIFY2(journey.hasKeyboard(attachButton()), journey.why());
        QVERIFY2(journey.locate(journey.tree(), attachedChip()) < 0, journey.why());
        QCOMPARE(journey.textOf(composerField()), QString());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Files"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Files"))), journey.why());
        QCOMPARE(captures(), before);
        // Escape ended the choice: no other chooser came in its place.
        QVERIFY2(journey.locate(journey.tree(), {QStringLiteral("Attach files"), QStringLiteral("dialog")}) < 0,
                 "the program's own chooser opened after the portal's was closed");
        QVERIFY(journey.portalTree().find(QStringLiteral("Attach files"), QStringLiteral("file chooser")) < 0);
    }

    // The note typed into the chooser's location field: its chip shows, and
    // sent with a line the stand-in holds the file's own bytes.
    void attachAFile()
    {
        QVERIFY2(openFilesByKeyboard(), journey.why());
        QVERIFY2(journey.chooseInPortal(QStringLiteral("Attach files"), document, true), journey.why());
        QVERIFY2(journey.waitShows(attachedChip()), journey.why());
        QVERIFY2(journey.hasKeyboard(attachButton()), journey.why());

        const QString words = QStringLiteral("The workshop notes");
        QVERIFY2(journey.typeInto(composerField(), words), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Send with 1 file"))), journey.why());
        QVERIFY2(journey.waitGone(attachedChip()), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the sent row"),
                                 [&](const AtspiTree &) {
                                     const QJsonArray rows = threadRows();
                                     for (const QJsonValue &row : rows) {
                                         if (row.toObject().value(QLatin1String("text")).toString() == words)
                                             return true;
                                     }
                                     return false;
                                 }),
                 journey.why());
        QJsonObject sent;
        for (const QJsonValue &row : threadRows()) {
            if (row.toObject().value(QLatin1String("text")).toString() == words)
                sent = row.toObject();
        }
        const QJsonArray files = sent.value(QLatin1String("att")).toArray();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.at(0).toObject().value(QLatin1String("name")).toString(), QStringLiteral("Harbor notes.txt"));
        QCOMPARE(journey.server->state().file(files.at(0).toObject().value(QLatin1String("id")).toString()),
                 documentBytes);
    }

    // Save on a reply's file: the portal's save chooser opens in Downloads
    // with the file's name; the name typed there gets the service's bytes.
    void saveAReplyFile()
    {
        QVERIFY2(journey.typeInto(composerField(), QStringLiteral("Please send me the workshop report")),
                 journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Send"))), journey.why());
        const QString card = QStringLiteral("File from %1: report.pdf").arg(assistant);
        QVERIFY2(journey.waitShows({card}, 60000), journey.why());
        const QJsonObject report
            = threadRows().last().toObject().value(QLatin1String("att")).toArray().first().toObject();
        const QByteArray served = journey.server->state().file(report.value(QLatin1String("id")).toString());
        QVERIFY(!served.isEmpty());

        // Open fetches it; Save comes once the copy is on this computer.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Open"), card)), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("on this device"), card)), journey.why());
        const QString title = QStringLiteral("Save report.pdf");
        const Find save = Find::button(QStringLiteral("Save"), card);
        QVERIFY2(journey.keyboardTo() && journey.tabTo(save, 40) && journey.key(QStringLiteral("space")),
                 journey.why());
        QVERIFY2(journey.waitPortalChooser(title), journey.why());
        QCOMPARE(journey.portalChooserOver(title), journey.mainWindowId());
        {
            // The name field holds the file's name; the folder shown, checked in the path bar, is Downloads.
            const AtspiTree portal = journey.portalTree();
            const int field = portal.focused();
            QVERIFY(field >= 0);
            QCOMPARE(journey.atspi.text(portal.nodes.at(field).ref), QStringLiteral("report.pdf"));
            const int chooser = portal.find(title, QStringLiteral("file chooser"));
            QStringList checked;
            for (const int at : portal.below(chooser)) {
                const AtspiNode &node = portal.nodes.at(at);
                if (node.role == QLatin1String("toggle button") && node.has(AtspiState::Checked))
                    checked << node.name;
            }
            QCOMPARE(checked, QStringList{QStringLiteral("Downloads")});
        }
        QVERIFY2(journey.chooseInPortal(title, QStringLiteral("Workshop report.pdf"), false), journey.why());
        const QString saved = journey.desktop.downloads() + QStringLiteral("/Workshop report.pdf");
        QVERIFY2(journey.waitFor(QStringLiteral("the copy in Downloads"),
                                 [&](const AtspiTree &) { return QFile::exists(saved); }),
                 journey.why());
        QFile copy(saved);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), served);
        QVERIFY2(journey.locate(journey.tree(), Find::words(QStringLiteral("That did not save"))) < 0, journey.why());
        QVERIFY2(journey.hasKeyboard(save), journey.why());
    }

    // The trust page's record of the last 30 days goes through the portal's
    // save chooser too: offered under its own name in Downloads, it lands
    // under the name typed there, as the service sent it, and the page says
    // where it went.
    void saveTheActivityRecord()
    {
        QVERIFY2(journey.press(Find::button(QStringLiteral("Account"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("How your assistant is protected")), 60000), journey.why());
        const QString title = QStringLiteral("Save your activity record");
        QVERIFY2(journey.press(Find::button(QStringLiteral("Save the last 30 days")), 60000), journey.why());
        QVERIFY2(journey.waitPortalChooser(title), journey.why());
        QCOMPARE(journey.portalChooserOver(title), journey.mainWindowId());
        const AtspiTree portal = journey.portalTree();
        QVERIFY(portal.focused() >= 0);
        QCOMPARE(journey.atspi.text(portal.nodes.at(portal.focused()).ref),
                 QStringLiteral("activity-record-last-30-days.json"));
        QVERIFY2(journey.chooseInPortal(title, QStringLiteral("Studio record.json"), false), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Studio record.json"))), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/trust-export"), "GET"), 1);
        QFile saved(journey.desktop.downloads() + QStringLiteral("/Studio record.json"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The service's signed record of the 30 days chosen, not the 90 days'.
        QJsonParseError error{};
        const QJsonObject record = QJsonDocument::fromJson(saved.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(record.value(QLatin1String("format")).toString(), QStringLiteral("vezaru-activity-record/1"));
        QVERIFY(!record.value(QLatin1String("signature")).toString().isEmpty());
        const QByteArray payload = record.value(QLatin1String("payload")).toString().toUtf8();
        QCOMPARE(QJsonDocument::fromJson(payload).object().value(QLatin1String("days")).toInt(), 30);
        QVERIFY(!QFile::exists(journey.desktop.downloads() + QStringLiteral("/activity-record-last-30-days.json")));
    }
};

VEZARU_TEST_MAIN(TestPortalFiles)
#include "tst_portalfiles.moc"
