// The stand-in's team service as a person reads it: what a block hides.
#include "StandinHarness.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

class TestTeamRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    WireAnswer asPerson(const QByteArray &method, const QString &path)
    {
        return h->call(method, path, h->state().seededPersonToken());
    }
    // The chat of the harvest circle by author id: {hidden, text} of each message.
    QList<std::pair<QString, QJsonObject>> chat()
    {
        const WireAnswer answer = asPerson("GET", QStringLiteral("/api/team/groups/g-harvestcirc1/messages?limit=50"));
        QList<std::pair<QString, QJsonObject>> rows;
        for (const QJsonValue &value : answer.json.value(QLatin1String("messages")).toArray()) {
            const QJsonObject message = value.toObject();
            rows.append({message.value("author").toObject().value("personId").toString(), message});
        }
        return rows;
    }

private Q_SLOTS:
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC)); }
    void cleanup() { h.reset(); }

    // A block lasts: every later read marks that person's messages hidden and
    // carries none of their words; an unblock shows them again.
    void blockedPeopleStayHiddenOnEveryRead()
    {
        const QString sam = QStringLiteral("p-000000000002");
        const auto samsMessages = [&] {
            QList<QJsonObject> out;
            for (const auto &[author, message] : chat())
                if (author == sam)
                    out << message;
            return out;
        };
        QVERIFY(!samsMessages().isEmpty());
        for (const QJsonObject &message : samsMessages())
            QVERIFY(!message.value("hidden").toBool());

        QCOMPARE(asPerson("POST", QStringLiteral("/api/team/people/%1/block").arg(sam)).status, 200);
        for (int read = 0; read < 2; ++read) {
            const QList<QJsonObject> hidden = samsMessages();
            QVERIFY(!hidden.isEmpty());
            for (const QJsonObject &message : hidden) {
                QVERIFY(message.value("hidden").toBool());
                QVERIFY(message.value("text").toString().isEmpty());
            }
        }
        // Nobody else's messages are touched.
        for (const auto &[author, message] : chat())
            if (author != sam)
                QVERIFY(!message.value("hidden").toBool());

        QCOMPARE(asPerson("POST", QStringLiteral("/api/team/people/%1/unblock").arg(sam)).status, 200);
        for (const QJsonObject &message : samsMessages()) {
            QVERIFY(!message.value("hidden").toBool());
            QVERIFY(!message.value("text").toString().isEmpty());
        }
    }
};

VEZARU_TEST_MAIN(TestTeamRoutes)
#include "tst_teamroutes.moc"
