#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

// A PulseAudio server of the test's own, in a folder of its own: a null sink
// "vsink" and a source "vmic" that hears what plays into it, set as the
// default source, as a microphone would hear a loudspeaker. (A sink's own
// monitor is no microphone: Qt Multimedia does not list monitors.) Nothing of
// the computer's own sound server is touched.
class PrivatePulseAudio
{
public:
    static bool installed()
    {
        for (const char *tool : {"pulseaudio", "pactl", "paplay"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return false;
        }
        return true;
    }
    static inline const char *notInstalled = "pulseaudio and pulseaudio-utils";

    ~PrivatePulseAudio()
    {
        for (const auto &player : m_players) {
            player->kill();
            player->waitForFinished(5000);
        }
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }
    QString address() const { return QStringLiteral("unix:") + socket(); }
    QString log() { return QString::fromLocal8Bit(m_server.readAllStandardError()); }

    // Starts the server and waits (at most 20 s) until it answers.
    bool start()
    {
        const QString script = m_dir.filePath(QStringLiteral("server.pa"));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("load-module module-null-sink sink_name=vsink\n"
                                  "load-module module-remap-source source_name=vmic master=vsink.monitor\n"
                                  "load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                  "set-default-sink vsink\n"
                                  "set-default-source vmic\n")
                       .arg(socket())
                       .toUtf8());
        file.close();
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        m_server.setProcessEnvironment(env);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("-F"), script, QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                        QStringLiteral("--log-target=stderr")});
        if (!m_server.waitForStarted(10000))
            return false;
        return QTest::qWaitFor([this] { return pactl({QStringLiteral("info")}).has_value(); }, 20000);
    }

    // The sound clients of this process (Qt Multimedia) use this server from
    // now on; before anything in the process has asked for sound devices.
    void useInThisProcess() const { qputenv("PULSE_SERVER", address().toLocal8Bit()); }

    // pactl's output, or none when it failed.
    std::optional<QString> pactl(const QStringList &arguments) const
    {
        QProcess run;
        run.setProcessEnvironment(environment());
        run.start(QStringLiteral("pactl"), arguments);
        if (!run.waitForFinished(10000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(run.readAllStandardOutput());
    }

    // The streams that programs have open to record from the server now (the
    // remapped source's own stream from the sink's monitor is not one).
    int recordingStreams() const
    {
        const std::optional<QString> list
            = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
        if (!list)
            return -1;
        int streams = 0;
        // Index, source, client, driver: a module's own stream has no client.
        for (const QString &line : list->split(u'\n', Qt::SkipEmptyParts))
            streams += line.split(u'\t').value(2) != u"-";
        return streams;
    }

    // Plays a sound file into the sink, as a loudspeaker beside the microphone
    // would; returns once the player has started.
    bool play(const QString &wav)
    {
        auto *player = new QProcess;
        m_players.emplace_back(player);
        player->setProcessEnvironment(environment());
        player->start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("vsink"), wav});
        return player->waitForStarted(10000);
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        return env;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    std::vector<std::unique_ptr<QProcess>> m_players;
};
