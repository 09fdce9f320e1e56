#include "JourneyCase.h"
#include "StandinSigner.h"
#include "StandinTeam.h"
#include "TeamSampleIds.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

// A person in one of their groups (invites someone, closes the invite sheet
// each way it offers, writes in the chat) and on the trust page (saves the
// signed activity record and its public key through the save chooser).
class TestGroupsTrust : public JourneyCase
{
    Q_OBJECT

    FakeTeamState &team() { return StandinTeam::of(*journey.server)->state(); }
    // Whether the stand-in's Studio Crew holds someone invited with `email`.
    bool hasInvited(const QString &email, QString *name = nullptr)
    {
        const auto room = team().room(TeamSampleIds::kStudio);
        if (!room)
            return false;
        for (const TeamMember &member : room->members) {
            if (member.email && *member.email == email) {
                if (name)
                    *name = member.name;
                return true;
            }
        }
        return false;
    }

    // The header's button and the sheet it opens share a name; the sheet's
    // controls are the only ones so named on the group page.
    static Find inviteButton() { return Find::button(QStringLiteral("Invite people")); }
    static Find inviteSheet() { return {QStringLiteral("Invite people"), QStringLiteral("dialog")}; }
    static Find nameField() { return Find::field(QStringLiteral("Name")); }
    static Find emailField() { return Find::field(QStringLiteral("Email")); }
    bool openInviteSheet()
    {
        return journey.press(inviteButton()) && journey.waitShows(inviteSheet()) && journey.waitShows(nameField());
    }

    // The button named `name` inside an open dialog (a page behind it may
    // have one of the same name); -1 when none shows.
    // The button `name` of the dialog `dialog`: a sheet opened from the
    // account sheet stands over it, and both have a "Done".
    static int inDialog(const AtspiTree &tree, const QString &name, const QString &dialog)
    {
        for (const int at : tree.findAll(name, QStringLiteral("push button"))) {
            for (int up = tree.nodes.at(at).parent; up >= 0; up = tree.nodes.at(up).parent) {
                if (tree.nodes.at(up).role == QLatin1String("dialog"))
                    if (tree.nodes.at(up).name == dialog)
                        return at;
            }
        }
        return -1;
    }

    // Reads a saved file whole; empty when it is not there.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Presses `button` on the trust page and saves what it downloads under the
    // chooser's suggested name, which must be `suggested`, in Downloads.
    bool saveFromTrustPage(const QString &button, const QString &title, const QString &suggested)
    {
        const Find name = Find::field(QStringLiteral("File name:"), title);
        if (!journey.press(Find::button(button)) || !journey.waitShows(name, 60000))
            return false;
        const QString folder = journey.dialogFolder(title);
        if (folder != journey.desktop.downloads())
            return journey.fail(QStringLiteral("the chooser opened in “%1”, not Downloads").arg(folder));
        const QString offered = journey.textOf(name);
        if (offered != suggested)
            return journey.fail(QStringLiteral("the chooser offered the name “%1”").arg(offered));
        return journey.chooseInDialog(title, suggested);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
    }

    // A chooser or sheet a failed step left open would stand in the way of the next.
    void cleanup()
    {
        const AtspiTree now = journey.tree();
        for (const AtspiNode &node : now.nodes) {
            if (node.role == QLatin1String("dialog") && node.name.startsWith(QLatin1String("Save ")))
                journey.press(Find::button(QStringLiteral("Cancel"), node.name), 5000);
        }
    }

    // Studio Crew, which the person runs: the kind rules come up once; the
    // invite sheet closes with Cancel, with Done after an invitation went
    // out, and with Escape; a line typed in the chat shows there and reaches
    // the service, and the keyboard reaches its menu.
    void inviteAndWriteInAGroup()
    {
        QVERIFY2(journey.press(Find::buttonWith(QStringLiteral("Studio Crew"))), journey.why());
        const Find rules{QStringLiteral("A few kind rules"), QStringLiteral("dialog")};
        QVERIFY2(journey.waitShows(rules), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Sounds good"), rules.name)), journey.why());
        QVERIFY2(journey.waitGone(rules), journey.why());

        // Tab goes round inside the sheet; Cancel closes it before anything went out.
        QVERIFY2(openInviteSheet(), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the invite sheet"), inviteSheet()), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Cancel"))), journey.why());
        QVERIFY2(journey.waitGone(inviteSheet()), journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/api/team/groups/") + TeamSampleIds::kStudio + QStringLiteral("/people")),
                 0);

        // Invite Rosa with real keys; Done closes the sheet after.
        const QString email = QStringLiteral("rosa.park@example.com");
        QVERIFY2(openInviteSheet(), journey.why());
        QVERIFY2(journey.typeInto(nameField(), QStringLiteral("Rosa Park")),
                 journey.why());
        QVERIFY2(journey.typeInto(emailField(), email), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Send invite"))), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Rosa Park is in, and an email is on its way."))),
                 journey.why());
        QString name;
        QVERIFY2(hasInvited(email, &name), qPrintable(journey.requests()));
        QCOMPARE(name, QStringLiteral("Rosa Park"));
        QCOMPARE(journey.served(QStringLiteral("/api/team/groups/") + TeamSampleIds::kStudio
                                + QStringLiteral("/people")),
                 1);
        QVERIFY2(journey.press(Find::button(QStringLiteral("Done"))), journey.why());
        QVERIFY2(journey.waitGone(inviteSheet()), journey.why());

        // Escape closes it too, from its first field.
        QVERIFY2(openInviteSheet(), journey.why());
        QVERIFY2(journey.focus(nameField()), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(inviteSheet()), journey.why());

        // A line in the chat, typed and sent with the Return key.
        const QString words = QStringLiteral("Welcome Rosa, the boards are in the shed");
        const Find composer = Find::field(QStringLiteral("Write to the group"));
        QVERIFY2(journey.typeInto(composer, words), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows(Find::words(words)), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to get the line"),
                                 [&](const AtspiTree &) { return team().postedTexts().contains(words); }),
                 journey.why());
        QCOMPARE(team().postedTexts().count(words), 1);
        QVERIFY2(journey.waitFor(QStringLiteral("the message field to empty"),
                                 [&](const AtspiTree &) { return journey.textOf(composer).isEmpty(); }),
                 journey.why());

        // Back from the field into the chat, on the newest line: Return opens
        // its menu, and Escape gives the line the keyboard back.
        const Find line{words, QStringLiteral("list item"), {}, true};
        QVERIFY2(journey.key(QStringLiteral("shift+Tab")), journey.why());
        QVERIFY2(journey.hasKeyboard(line), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        const Find remove = Find::button(QStringLiteral("Remove message"));
        QVERIFY2(journey.waitShows(remove), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(remove), journey.why());
        QVERIFY2(journey.hasKeyboard(line), journey.why());
    }

    // The trust page, from the account page: the record of the last 30 days
    // and the public key go through the save chooser into Downloads under
    // their suggested names, as the service sent them: the saved key checks
    // the saved record's signature. The page says each was saved, and Done
    // closes it.
    void saveTheActivityRecordAndItsKey()
    {
        QVERIFY2(journey.press(Find::button(QStringLiteral("Account"))), journey.why());
        const QString protectedTitle = QStringLiteral("How your assistant is protected");
        QVERIFY2(journey.press(Find::button(protectedTitle), 60000), journey.why());
        const Find saveRecord = Find::button(QStringLiteral("Save the last 30 days"));
        QVERIFY2(journey.waitShows(saveRecord, 60000), journey.why());

        const QString recordName = QStringLiteral("activity-record-last-30-days.json");
        QVERIFY2(saveFromTrustPage(saveRecord.name, QStringLiteral("Save your activity record"), recordName),
                 journey.why());
        const QString recordPath = journey.desktop.downloads() + u'/' + recordName;
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Saved"))), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/trust-export"), "GET"), 1);
        const QByteArray record = readAll(recordPath);
        QVERIFY2(!record.isEmpty(), qPrintable(recordPath));
        // The page says where it went.
        QVERIFY2(journey.waitShows(Find::words(recordName)), journey.why());

        const QString keyName = QStringLiteral("activity-record-public-key.pem");
        QVERIFY2(saveFromTrustPage(QStringLiteral("Save the public key"), QStringLiteral("Save the public key"),
                                   keyName),
                 journey.why());
        const QString keyPath = journey.desktop.downloads() + u'/' + keyName;
        QVERIFY2(journey.waitShows(Find::words(keyName)), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/trust-key"), "GET"), 1);
        const QByteArray key = readAll(keyPath);
        QVERIFY2(key.startsWith("-----BEGIN PUBLIC KEY-----\n"), key.constData());

        // The record is the service's signed record, untouched: its signature
        // over its payload checks with the saved key, and it names the key
        // the page shows.
        QJsonParseError error{};
        const QJsonObject signedRecord = QJsonDocument::fromJson(record, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(signedRecord.value(QLatin1String("format")).toString(), QStringLiteral("vezaru-activity-record/1"));
        const QByteArray payload = signedRecord.value(QLatin1String("payload")).toString().toUtf8();
        const QByteArray signature
            = QByteArray::fromBase64(signedRecord.value(QLatin1String("signature")).toString().toLatin1());
        QVERIFY(StandinSigner::verify(key, payload, signature));
        QCOMPARE(QJsonDocument::fromJson(payload).object().value(QLatin1String("days")).toInt(), 30);
        QCOMPARE(QJsonDocument(signedRecord).toJson(QJsonDocument::Indented), record);
        const QString fingerprint = signedRecord.value(QLatin1String("keyFingerprint")).toString();
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Signing key fingerprint ") + fingerprint)),
                 journey.why());

        // Done, pressed as a screen reader presses it, closes the page.
        const AtspiTree now = journey.tree();
        const int done = inDialog(now, QStringLiteral("Done"), protectedTitle);
        QVERIFY2(done >= 0, qPrintable(now.outline()));
        QVERIFY(journey.atspi.doAction(now.nodes.at(done).ref, QStringLiteral("Press")));
        QVERIFY2(journey.waitGone(saveRecord), journey.why());
        // The account it was opened from is there again.
        QVERIFY2(journey.waitShows(Find{QStringLiteral("Account"), QStringLiteral("dialog")}), journey.why());
    }
};

VEZARU_TEST_MAIN(TestGroupsTrust)
#include "tst_groupstrust.moc"
