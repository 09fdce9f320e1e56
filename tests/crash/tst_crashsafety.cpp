#include "AppModelFixture.h"
#include "CrashVersions.h"
#include "TestMain.h"
#include "conversation/ReplyFileCache.h"
#include "decisions/UndoCoordinator.h"
#include "store/SnapshotCache.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

// Local files survive a process killed in the middle of writing them: every
// reader finds a whole version or none. And decisions on their way when the
// service goes down are neither lost nor applied twice once it is back.
class TestCrashSafety : public QObject
{
    Q_OBJECT

    // Each start of the sanitized writer takes seconds on a busy machine.
    static constexpr int rounds = 15;

    // What a reader finds in `folder` after a kill: a whole version (its
    // number), none, or a broken file (a failure message).
    static std::optional<qint64> readBack(const QString &kind, const QString &folder, QString *broken)
    {
        if (kind == QLatin1String("snapshot")) {
            const auto snapshot = SnapshotCache(folder).read(CrashVersions::client, CrashVersions::key);
            if (!snapshot)
                return std::nullopt;
            const auto n = CrashVersions::payloadVersion(snapshot->data);
            if (!n)
                *broken = QStringLiteral("a snapshot read back cut off or mixed");
            else if (snapshot->etag != CrashVersions::etag(*n))
                *broken = QStringLiteral("version %1 read back with the entity tag %2").arg(*n).arg(*snapshot->etag);
            return n;
        }
        if (kind == QLatin1String("widget")) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(WidgetSnapshot::fileName);
            if (!QFile::exists(path))
                return std::nullopt;
            const auto snapshot = WidgetSnapshot::read(path);
            if (!snapshot)
                *broken = QStringLiteral("the widget snapshot is there but unreadable");
            else if (*snapshot != CrashVersions::widget(snapshot->approvals))
                *broken = QStringLiteral("the widget snapshot mixes versions");
            return snapshot ? std::optional(snapshot->approvals) : std::nullopt;
        }
        if (kind == QLatin1String("reply")) {
            const auto path = ReplyFileCache(folder).cachedPath(CrashVersions::replyFile(), CrashVersions::client);
            if (!path)
                return std::nullopt;
            QFile file(*path);
            if (!file.open(QIODevice::ReadOnly)) {
                *broken = QStringLiteral("the reply file is there but unreadable");
                return std::nullopt;
            }
            const auto n = CrashVersions::payloadVersion(file.readAll());
            if (!n)
                *broken = QStringLiteral("a reply file read back cut off or mixed");
            else if (file.permissions() & (QFile::ReadGroup | QFile::ReadOther))
                *broken = QStringLiteral("a reply file others can read");
            return n;
        }
        QSettings settings(folder + QStringLiteral("/settings.conf"), QSettings::NativeFormat);
        if (settings.status() != QSettings::NoError) {
            *broken = QStringLiteral("the settings file is unreadable");
            return std::nullopt;
        }
        if (!settings.contains(QStringLiteral("walk/n")))
            return std::nullopt;
        const qint64 n = settings.value(QStringLiteral("walk/n")).toLongLong();
        QSettings expected(folder + QStringLiteral("/expected.conf"), QSettings::NativeFormat);
        CrashVersions::fillSettings(expected, n);
        for (const QString &key : expected.allKeys()) {
            if (settings.value(key) != expected.value(key))
                *broken = QStringLiteral("the settings mix versions at %1").arg(key);
        }
        return n;
    }

private Q_SLOTS:
    void killedWritesLeaveWholeFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("snapshot cache") << "snapshot";
        QTest::newRow("widget snapshot") << "widget";
        QTest::newRow("reply file") << "reply";
        QTest::newRow("settings") << "settings";
    }
    void killedWritesLeaveWholeFiles()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        int whole = 0;
        for (int round = 0; round < rounds; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(VEZARU_CRASH_WRITER), {kind, folder.path()});
            QVERIFY(writer.waitForStarted());
            // Killed somewhere in its loop once it has written at least once.
            QVERIFY2(writer.waitForReadyRead(60000), qPrintable(QString::fromUtf8(writer.readAllStandardError())));
            QThread::usleep(QRandomGenerator::global()->bounded(30000));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(30000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            QString broken;
            const auto version = readBack(kind, folder.path(), &broken);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(broken)));
            if (version)
                ++whole;
        }
        // The check above holds vacuously if nothing is ever read back.
        QVERIFY2(whole > rounds / 2, qPrintable(QString::number(whole)));
    }

    // The service stops after a number of event-loop turns into the commits of
    // three approvals and comes back with what it had stored. Whatever did not
    // go through shows as failed and goes out again on the person's retry; each
    // approval reaches the service's store exactly once.
    void decisionsInFlightSurviveAServiceRestart_data()
    {
        QTest::addColumn<int>("turns");
        for (int turns : {0, 1, 3, 10, 40})
            QTest::newRow(qPrintable(QStringLiteral("after %1 turns").arg(turns))) << turns;
    }
    void decisionsInFlightSurviveAServiceRestart()
    {
        QFETCH(int, turns);
        AppModelFixture f;
        f.signIn();
        UndoCoordinator *undo = f.model->undo();
        QStringList approved;
        for (const auto &draft : f.model->approvals()->value()->items) {
            if (approved.size() == 3)
                break;
            QVERIFY(undo->start(draft.id, DecisionAction::Approve));
            approved.append(draft.id);
        }
        QCOMPARE(approved.size(), 3);
        const quint16 port = quint16(f.server->baseUrl().port());

        // The undo window ends: the commits start.
        f.clock->advance(undo->windowSeconds() + 1);
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents();
        StandinState stored = f.server->state();
        QList<StandinServer::LogEntry> served = f.server->requestLog();
        f.server.reset();

        // Back on the same port with its store.
        f.server = std::make_unique<StandinServer>(f.clock.get());
        f.server->state() = stored;
        QCOMPARE(f.server->listen(port), port);

        const auto settled = [&] { return undo->inFlight().isEmpty() && !undo->hasPending(); };
        QVERIFY(settleUntil(settled, 30000));
        for (const QString &id : std::as_const(approved)) {
            if (undo->outcomes().value(id).kind == UndoCoordinator::Outcome::Failed)
                QVERIFY(undo->retry(id));
        }
        f.clock->advance(undo->windowSeconds() + 1);
        QVERIFY(settleUntil(settled, 30000));

        served += f.server->requestLog();
        int accepted = 0;
        for (const auto &entry : std::as_const(served)) {
            if (entry.path == QLatin1String("/api/dash/resolve") && entry.status == 200)
                ++accepted;
        }
        QCOMPARE(accepted, approved.size());
        const QJsonObject handled
            = f.server->state().payload(QStringLiteral("decision-log")).value(QLatin1String("handled")).toObject();
        for (const QString &id : std::as_const(approved)) {
            QCOMPARE(handled.value(id).toString(), QStringLiteral("approve"));
            const auto kind = undo->outcomes().value(id).kind;
            QVERIFY2(kind != UndoCoordinator::Outcome::Failed, qPrintable(id));
        }
    }
};

VEZARU_TEST_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
