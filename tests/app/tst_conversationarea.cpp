#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/ConversationArea.h"
#include "conversation/ChatSession.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The conversation as the chat view sees it: its rows as a list model that
// grows row by row, and sending from the view.
class TestConversationArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QAbstractItemModelTester> tester;
    AppModel &model() { return *f->model; }
    ConversationArea &talk() { return *f->model->conversation(); }
    ThreadListModel &rows() { return *talk().messages(); }
    QVariant role(int row, const char *name) { return rows().get(row).value(QString::fromLatin1(name)); }
    void readThread() { QVERIFY(awaitTask(model().threadStore()->refresh(true))); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        tester = std::make_unique<QAbstractItemModelTester>(&rows(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        f->signIn();
        readThread();
    }
    void cleanup()
    {
        tester.reset();
        f.reset();
    }

    void theRowsShowWhoSaidWhat_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("fromPerson");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("the person") << 0 << true << "" << QStringList();
        QTest::newRow("a draft") << 1 << false << "dr-91d2e0" << QStringList();
        QTest::newRow("with choices") << 5 << false << "dr-5c01d8"
                                      << QStringList{QStringLiteral("Send it"), QStringLiteral("Let me edit it first")};
    }
    void theRowsShowWhoSaidWhat()
    {
        QFETCH(int, row);
        QFETCH(bool, fromPerson);
        QFETCH(QString, draft);
        QFETCH(QStringList, choices);
        QVERIFY(talk().loaded());
        QCOMPARE(rows().count(), 6);
        QCOMPARE(role(row, "fromPerson").toBool(), fromPerson);
        QCOMPARE(role(row, "draftId").toString(), draft);
        QCOMPARE(role(row, "choices").toStringList(), choices);
        QVERIFY(!role(row, "text").toString().isEmpty());
        QCOMPARE(rows().indexOf(role(row, "rowKey").toString()), row);
    }

    void aSentMessageJoinsTheEndWithoutDisturbingTheRest()
    {
        QStringList seen;
        connect(&rows(), &QAbstractItemModel::rowsRemoved, this, [&] { seen << QStringLiteral("remove"); });
        connect(&rows(), &QAbstractItemModel::rowsMoved, this, [&] { seen << QStringLiteral("move"); });
        connect(&rows(), &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("reset"); });
        connect(&rows(), &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first) { seen << QStringLiteral("insert %1").arg(first); });
        QVERIFY(talk().send(QStringLiteral("Thanks, send it at noon.")));
        QVERIFY(settleUntil([&] { return !talk().sending(); }));
        QCOMPARE(talk().problem(), QString());
        readThread();
        QVERIFY2(!seen.isEmpty() && seen.first() == QLatin1String("insert 6"), qPrintable(seen.join(u',')));
        QVERIFY2(seen.filter(QStringLiteral("insert")).size() == seen.size(), qPrintable(seen.join(u',')));
        QVERIFY(rows().count() > 6);
    }

    void whatCannotBeSentSaysWhy_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("locked") << true << "Hello"
                                << "Unlock Vezaru first.";
        QTest::newRow("too long") << false << QString(20000, u'x') << ChatSession::tooLongMessage;
    }
    void whatCannotBeSentSaysWhy()
    {
        QFETCH(bool, locked);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        model().setLocked(locked);
        f->server->clearRequestLog();
        QVERIFY(!talk().send(text));
        QCOMPARE(talk().problem(), problem);
        QVERIFY(!talk().sending());
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture")), 0);
    }

    void signOutEmptiesTheRowsAndTheNextSessionFillsTheSameList()
    {
        ThreadListModel *same = &rows();
        QVERIFY(!awaitTask(model().signOut(false)));
        QCOMPARE(same->count(), 0);
        QVERIFY(!talk().loaded());
        f->signIn();
        readThread();
        QCOMPARE(talk().messages(), same);
        QCOMPARE(same->count(), 6);
    }
};

VEZARU_TEST_MAIN(TestConversationArea)
#include "tst_conversationarea.moc"
