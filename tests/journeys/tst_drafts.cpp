#include "JourneyCase.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

// A person goes through the drafts that wait for them, from the home page's
// "Go through them": each decision reaches the service once, or not at all.
class TestDrafts : public JourneyCase
{
    Q_OBJECT
    // Every decision the person let go through, in order.
    int decisions = 0;
    QString undone; // the draft approved and taken back

    // The draft the sheet shows now: its title, read off its Approve button
    // ("Approve and send: <title>"), and that button's name.
    QString currentTitle(QString *approveName = nullptr)
    {
        static const QRegularExpression approve(QStringLiteral("^Approve[^:]*: (.+)$"));
        const AtspiTree tree = journey.tree();
        for (const AtspiNode &node : tree.nodes) {
            const auto match = approve.match(node.name);
            if (node.role == QLatin1String("push button") && match.hasMatch()) {
                if (approveName)
                    *approveName = node.name;
                return match.captured(1);
            }
        }
        return {};
    }
    bool approve(const QString &title)
    {
        QString name;
        if (currentTitle(&name) != title)
            return journey.fail(QStringLiteral("the sheet no longer shows “%1”").arg(title));
        return journey.pressUntil(Find::button(name), QStringLiteral("the undo bar"),
                                  [&](const AtspiTree &tree) { return journey.locate(tree, undoButton()) >= 0; });
    }
    bool waitForDraft(QString *title, const QString &notThis = {})
    {
        return journey.waitFor(QStringLiteral("a draft other than “%1”").arg(notThis), [&](const AtspiTree &) {
            *title = currentTitle();
            return !title->isEmpty() && *title != notThis;
        });
    }
    // The stand-in's id of the draft titled `title`, from its seed.
    QString idOf(const QString &title) const
    {
        const QJsonArray items = seededDrafts;
        for (const QJsonValue &item : items) {
            if (item.toObject().value(QLatin1String("summary")).toString() == title)
                return item.toObject().value(QLatin1String("id")).toString();
        }
        return {};
    }
    QJsonObject decisionLog() const { return journey.server->state().payload(QStringLiteral("decision-log")); }
    QString handled(const QString &id) const
    {
        return decisionLog().value(QLatin1String("handled")).toObject().value(id).toString();
    }
    int resolves() const { return journey.sent(QStringLiteral("/api/dash/resolve")); }

    QJsonArray seededDrafts;
    // "Undo approve and send …"
    static Find undoButton() { return Find::buttonWith(QStringLiteral("Undo ")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        seededDrafts
            = journey.server->state().payload(QStringLiteral("approvals")).value(QLatin1String("items")).toArray();
        QVERIFY(seededDrafts.size() >= 4);
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Go through them"))), journey.why());
    }

    // Approve, and let the undo window run out: the decision goes out once.
    void approveAndLetTheWindowRunOut()
    {
        QString title;
        QVERIFY2(waitForDraft(&title), journey.why());
        const QString id = idOf(title);
        QVERIFY2(!id.isEmpty(), qPrintable(title));
        QVERIFY2(approve(title), journey.why());
        QVERIFY2(journey.waitShows(undoButton()), journey.why());
        // Nothing goes out inside the window.
        QCOMPARE(resolves(), 0);
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to note the approval"),
                                 [&](const AtspiTree &) { return handled(id) == QLatin1String("approve"); }),
                 journey.why());
        ++decisions;
        QString next;
        QVERIFY2(waitForDraft(&next, title), journey.why());
        QCOMPARE(resolves(), decisions);
    }

    // Edit the reply's message and send it: the service gets the new words, then the approval.
    void editAndSend()
    {
        QString title;
        QVERIFY2(waitForDraft(&title), journey.why());
        const QString id = idOf(title);
        // What the stand-in holds for the draft when the edit arrives (the
        // approval that follows takes it off the list).
        QJsonObject editedArgs;
        connect(journey.server.get(), &StandinServer::requestServed, this, [&](const StandinServer::LogEntry &entry) {
            if (entry.path != QLatin1String("/api/dash/draft-edit") || entry.status >= 300)
                return;
            const QJsonArray items
                = journey.server->state().payload(QStringLiteral("approvals")).value(QLatin1String("items")).toArray();
            for (const QJsonValue &item : items) {
                if (item.toObject().value(QLatin1String("id")).toString() == id)
                    editedArgs = item.toObject().value(QLatin1String("args")).toObject();
            }
        });
        QVERIFY2(journey.pressUntil(Find::button(QStringLiteral("Edit: ") + title), QStringLiteral("the editor"),
                                    [&](const AtspiTree &tree) {
                                        return journey.locate(tree, Find::field(QStringLiteral("Message"))) >= 0;
                                    }),
                 journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the draft editor")), journey.why());
        const QString words = QStringLiteral("Hi Priya, 3 pm it is. I will bring the new onboarding flows.");
        QVERIFY2(journey.typeInto(Find::field(QStringLiteral("Message")), words), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Approve and send"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to note the approval"),
                                 [&](const AtspiTree &) { return handled(id) == QLatin1String("approve"); }),
                 journey.why());
        ++decisions;
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/draft-edit")), 1);
        QVERIFY2(std::any_of(editedArgs.begin(), editedArgs.end(),
                             [&](const QJsonValue &value) { return value.toString() == words; }),
                 qPrintable(QJsonDocument(editedArgs).toJson()));
        QString next;
        QVERIFY2(waitForDraft(&next, title), journey.why());
        QCOMPARE(resolves(), decisions);
    }

    // Approve, then Undo inside the window: the draft is back and nothing goes out.
    void approveAndUndo()
    {
        QString title;
        QVERIFY2(waitForDraft(&title), journey.why());
        undone = idOf(title);
        QVERIFY2(approve(title), journey.why());
        // Undo is not armed in its first moment: a press then is held back.
        QVERIFY2(journey.pressUntil(undoButton(), QStringLiteral("the undo bar to go"),
                                    [&](const AtspiTree &tree) { return journey.locate(tree, undoButton()) < 0; }),
                 journey.why());
        QString back;
        QVERIFY2(waitForDraft(&back), journey.why());
        QCOMPARE(back, title);
        QVERIFY(handled(undone).isEmpty());
        QCOMPARE(resolves(), decisions);
    }

    // Later: the draft leaves the list for about three hours; nothing is sent.
    void later()
    {
        QString title;
        QVERIFY2(waitForDraft(&title), journey.why());
        QCOMPARE(idOf(title), undone);
        QVERIFY2(journey.pressUntil(
                     Find::button(QStringLiteral("Later: ") + title), QStringLiteral("the later toast"),
                     [&](const AtspiTree &tree) {
                         return journey.locate(tree, Find::words(QStringLiteral("Back in about three hours"))) >= 0;
                     }),
                 journey.why());
        QString next;
        QVERIFY2(waitForDraft(&next, title), journey.why());
        QVERIFY(handled(undone).isEmpty());
        QCOMPARE(resolves(), decisions);
    }

    // Cancel, confirm, and say why: the cancel goes out once, and the reason reaches the service.
    void cancelWithAReason()
    {
        QString title;
        QVERIFY2(waitForDraft(&title), journey.why());
        const QString id = idOf(title);
        QVERIFY2(journey.pressUntil(Find::button(QStringLiteral("Cancel draft: ") + title),
                                    QStringLiteral("the cancel confirmation"),
                                    [&](const AtspiTree &tree) {
                                        return journey.locate(tree, Find::button(QStringLiteral("Cancel draft"))) >= 0;
                                    }),
                 journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Cancel draft"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to note the cancel"),
                                 [&](const AtspiTree &) { return handled(id) == QLatin1String("cancel"); }),
                 journey.why());
        ++decisions;
        // The reasons are asked where the person is.
        // A press while the cards still move is held back ("One moment").
        const QJsonObject reason{{QStringLiteral("pid"), id},
                                 {QStringLiteral("reason"), QStringLiteral("wrong_content")}};
        QVERIFY2(journey.pressUntil(Find::buttonWith(QStringLiteral("Wrong")),
                                    QStringLiteral("the reason to reach the stand-in"),
                                    [&](const AtspiTree &) {
                                        return decisionLog().value(QLatin1String("reasons")).toArray().contains(reason);
                                    }),
                 journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/cancel-reason")), 1);
        QCOMPARE(resolves(), decisions);
        // The draft taken back never went out, all this while.
        QVERIFY(handled(undone).isEmpty());
    }
};

VEZARU_TEST_MAIN(TestDrafts)
#include "tst_drafts.moc"
