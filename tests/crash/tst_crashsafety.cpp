#include "AppModelFixture.h"
#include "CrashVersions.h"
#include "TestMain.h"
#include "conversation/ReplyFileCache.h"
#include "decisions/UndoCoordinator.h"
#include "store/SnapshotCache.h"

#include <QDeadlineTimer>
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
// CTest runs each function (each row of the long one) as a part of its own:
// a new function or row needs its part in CMakeLists.txt.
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
            // The record goes before each write, so the reader may find none;
            // the payload under its own name is still always a whole version.
            QFile payload(folder + QLatin1Char('/') + CrashVersions::client + QLatin1Char('/') + CrashVersions::key
                          + QStringLiteral(".json"));
            if (payload.exists()
                && (!payload.open(QIODevice::ReadOnly) || !CrashVersions::payloadVersion(payload.readAll())))
                *broken = QStringLiteral("the snapshot's payload file is cut off or mixed");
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

    // Whether the writer process is stopped (by SIGSTOP) yet.
    // The process's state letter ('T' or 't' once stopped), '?' when gone.
    static char stateOf(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end > 0 && line.size() > end + 2 ? line.at(end + 2) : '?';
    }
    // A writer inside a flush ('D') stops only when the flush returns, which
    // on a busy disk can take seconds; one that ended never stops.
    static QString waitStopped(qint64 pid)
    {
        QDeadlineTimer deadline(30000);
        for (char state = stateOf(pid); state != 'T' && state != 't'; state = stateOf(pid)) {
            if (deadline.hasExpired())
                return QStringLiteral("the writer did not stop; its state: %1").arg(QLatin1Char(state));
            QThread::usleep(200);
        }
        return {};
    }

private Q_SLOTS:
    // Each round the writer is frozen at random moments (what the files hold
    // then is what a kill at that moment leaves) and finally killed. Once the
    // first version is written, a reader finds a whole one every time, except
    // for the snapshot cache, whose record goes first: there it finds a whole
    // version or none, and its payload file is whole whenever it is there.
    void killedWritesLeaveWholeFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("alwaysFound");
        QTest::addColumn<int>("freezes"); // per round, before the kill
        QTest::newRow("snapshot cache") << "snapshot" << false << 20;
        QTest::newRow("widget snapshot") << "widget" << true << 20;
        QTest::newRow("reply file") << "reply" << true << 20;
        // A reader of a frozen writer's settings would wait on the lock file it holds.
        QTest::newRow("settings") << "settings" << true << 0;
    }
    void killedWritesLeaveWholeFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, alwaysFound);
        QFETCH(int, freezes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        int looks = 0;
        int whole = 0;
        const auto look = [&](int round) {
            QString broken;
            const auto version = readBack(kind, folder.path(), &broken);
            ++looks;
            if (version)
                ++whole;
            else if (alwaysFound)
                broken = QStringLiteral("no whole version left");
            if (!broken.isEmpty())
                return QStringLiteral("round %1: %2").arg(round).arg(broken);
            return QString();
        };
        for (int round = 0; round < rounds; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(VEZARU_CRASH_WRITER), {kind, folder.path()});
            QVERIFY(writer.waitForStarted());
            // Frozen and killed somewhere in its loop once it has written at least once.
            QVERIFY2(writer.waitForReadyRead(60000), qPrintable(QString::fromUtf8(writer.readAllStandardError())));
            const auto pid = pid_t(writer.processId());
            for (int freeze = 0; freeze < freezes; ++freeze) {
                QThread::usleep(QRandomGenerator::global()->bounded(3000));
                ::kill(pid, SIGSTOP);
                if (const QString stuck = waitStopped(pid); !stuck.isEmpty())
                    QFAIL(qPrintable(stuck + u' ' + QString::fromUtf8(writer.readAllStandardError())));
                const QString broken = look(round);
                ::kill(pid, SIGCONT);
                QVERIFY2(broken.isEmpty(), qPrintable(broken));
            }
            QThread::usleep(QRandomGenerator::global()->bounded(30000));
            ::kill(pid, SIGKILL);
            QVERIFY(writer.waitForFinished(30000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            const QString broken = look(round);
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
        // The checks above hold vacuously if nothing is ever read back. How
        // often a look finds a whole version depends on how the writer is
        // scheduled (a loaded machine freezes it mid-write more often), so
        // only none at all fails; a broken file fails above, whatever the share.
        QVERIFY2(whole > 0, qPrintable(QStringLiteral("%1 of %2").arg(whole).arg(looks)));
    }

    // The service stops while three approvals are being committed and comes
    // back on the same port with what it had stored. Whatever did not go
    // through shows as failed and goes out again on the person's retry; each
    // approval reaches the service's store once, and one the service stored
    // without answering is found already handled on the retry. Each row says
    // which way its decisions take, so a row cannot pass by taking another.
    void decisionsInFlightSurviveAServiceRestart_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("failed"); // decisions that fail before the service is back
        QTest::addColumn<int>("unanswered"); // stored by the service, the answer lost
        QTest::newRow("back before anything went out") << "before" << 0 << 0;
        QTest::newRow("down while they go out") << "down" << 3 << 0;
        QTest::newRow("stops after storing the first") << "storing" << 3 << 1;
        QTest::newRow("back after they went through") << "after" << 0 << 0;
    }
    void decisionsInFlightSurviveAServiceRestart()
    {
        QFETCH(QString, when);
        QFETCH(int, failed);
        QFETCH(int, unanswered);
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
        const QString resolvePath = QStringLiteral("/api/dash/resolve");
        const auto settled = [&] { return undo->inFlight().isEmpty() && !undo->hasPending(); };
        StandinState stored(f.clock.get());
        QList<StandinServer::LogEntry> sent;
        const auto stop = [&] {
            stored = f.server->state();
            sent += f.server->requestLog();
            f.server.reset();
        };
        // Back on the same port with its store.
        const auto back = [&] {
            f.server = std::make_unique<StandinServer>(f.clock.get());
            f.server->state() = stored;
            return f.server->listen(port) == port;
        };

        if (when == QLatin1String("storing"))
            f.server->stopAfterServing(resolvePath);
        else if (when != QLatin1String("after"))
            stop();
        if (when == QLatin1String("before"))
            QVERIFY(back());
        // The undo window ends: the commits start.
        f.clock->advance(undo->windowSeconds() + 1);
        QVERIFY(settleUntil(settled, 30000));
        QStringList failedIds;
        for (const QString &id : std::as_const(approved)) {
            if (undo->outcomes().value(id).kind == UndoCoordinator::Outcome::Failed)
                failedIds.append(id);
        }
        QCOMPARE(failedIds.size(), failed);
        if (when != QLatin1String("before")) {
            if (f.server)
                stop();
            QVERIFY(back());
        }
        // What the service stored but never answered.
        const QJsonObject storedHandled
            = stored.payload(QStringLiteral("decision-log")).value(QLatin1String("handled")).toObject();
        QStringList lost;
        for (const QString &id : std::as_const(failedIds)) {
            if (storedHandled.contains(id))
                lost.append(id);
        }
        QCOMPARE(lost.size(), unanswered);

        for (const QString &id : std::as_const(failedIds))
            QVERIFY(undo->retry(id));
        f.clock->advance(undo->windowSeconds() + 1);
        QVERIFY(settleUntil(settled, 30000));

        // Every decision that was sent counts, whatever the answer: once each,
        // and once more for each the service stored without answering.
        sent += f.server->requestLog();
        const auto sends = std::count_if(sent.cbegin(), sent.cend(), [&](const StandinServer::LogEntry &entry) {
            return entry.path == resolvePath;
        });
        QCOMPARE(int(sends), approved.size() + unanswered);
        const QJsonObject handled
            = f.server->state().payload(QStringLiteral("decision-log")).value(QLatin1String("handled")).toObject();
        for (const QString &id : std::as_const(approved)) {
            QCOMPARE(handled.value(id).toString(), QStringLiteral("approve"));
            // Accepted (sending, or done once a fresh list no longer has it), or
            // found already handled when the service had stored it.
            const auto kind = undo->outcomes().value(id).kind;
            if (lost.contains(id))
                QCOMPARE(kind, UndoCoordinator::Outcome::Already);
            else
                QVERIFY2(kind == UndoCoordinator::Outcome::Sending || kind == UndoCoordinator::Outcome::Done,
                         qPrintable(id));
        }
    }
};

VEZARU_TEST_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
