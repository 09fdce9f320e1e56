#include "ScreenReader.h"

#include "JourneyDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <csignal>

ScreenReader::~ScreenReader()
{
    stop();
}

bool ScreenReader::start(const JourneyDesktop &desktop)
{
    if (QStandardPaths::findExecutable(QStringLiteral("orca")).isEmpty()) {
        m_error = QStringLiteral("orca is missing: tools/setup.sh installs it");
        return false;
    }
    // Orca reads its own settings and customizations from this folder; the
    // customization sends its speech log, one utterance a line, to a file.
    const QString prefs = desktop.scratch(QStringLiteral("orca"));
    m_log = desktop.logFile(QStringLiteral("orca-speech"));
    QFile customizations(prefs + QStringLiteral("/orca-customizations.py"));
    if (!QDir().mkpath(prefs) || !customizations.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write Orca's settings in ") + prefs;
        return false;
    }
    customizations.write("import logging\n"
                         "class _OneLine(logging.Formatter):\n"
                         "    def format(self, record):\n"
                         "        return record.getMessage().replace('\\n', ' ')\n"
                         "_log = logging.FileHandler(r'''"
                         + m_log.toUtf8()
                         + "''')\n"
                           "_log.setFormatter(_OneLine())\n"
                           "logging.getLogger('speech').addHandler(_log)\n");
    customizations.close();

    QProcessEnvironment env = desktop.plain();
    // Without a speech server Orca still logs what it would say; this keeps
    // it from starting one.
    env.insert(QStringLiteral("SPEECHD_CMD"), QStringLiteral("/bin/false"));
    QStringList arguments{QStringLiteral("--user-prefs"), prefs};
    // Orca's own account of every event it took, for finding out why it said what it did.
    const QString debug = qEnvironmentVariable("VEZARU_ORCA_DEBUG");
    if (!debug.isEmpty())
        arguments << QStringLiteral("--debug-file") << debug;
    // Orca's launcher refuses to start while any Orca of the same user runs
    // anywhere on the machine (the person's own, another journey's). In a
    // process namespace of its own it sees only itself, and so can never
    // take another reader's place or end one; the namespace ends with it.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        m_error = QStringLiteral("unshare is missing (util-linux)");
        return false;
    }
    arguments = QStringList{QStringLiteral("--user"), QStringLiteral("--map-current-user"), QStringLiteral("--pid"),
                            QStringLiteral("--fork"), QStringLiteral("--kill-child=SIGTERM"),
                            QStringLiteral("--mount-proc"), QStringLiteral("orca")}
        + arguments;
    m_orca.setProcessEnvironment(env);
    m_orca.setStandardOutputFile(desktop.logFile(QStringLiteral("orca")), QIODevice::Append);
    m_orca.setStandardErrorFile(desktop.logFile(QStringLiteral("orca")), QIODevice::Append);
    m_orca.start(unshare, arguments);
    if (!m_orca.waitForStarted(10000)) {
        m_error = QStringLiteral("orca did not start: ") + m_orca.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (!said().contains(QStringLiteral("Screen reader on."))) {
        if (m_orca.state() == QProcess::NotRunning || timer.elapsed() > 30000) {
            QFile out(desktop.logFile(QStringLiteral("orca")));
            out.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("Orca never said it was on; it wrote: ") + QString::fromUtf8(out.readAll());
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

void ScreenReader::stop()
{
    if (m_orca.state() == QProcess::NotRunning)
        return;
    // unshare waits for Orca and passes no signal on: Orca is asked to end
    // itself, and unshare ends with it. Without a child to ask, ending unshare
    // sends Orca the same signal.
    bool asked = false;
    const qint64 pid = m_orca.processId();
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray &child : children.readAll().split(' ')) {
            bool ok = false;
            const int id = child.trimmed().toInt(&ok);
            if (ok && id > 0 && ::kill(id, SIGTERM) == 0)
                asked = true;
        }
    }
    if (!asked)
        m_orca.kill();
    if (!m_orca.waitForFinished(10000)) {
        m_orca.kill();
        m_orca.waitForFinished(5000);
    }
}

QStringList ScreenReader::said() const
{
    // "SPEECH OUTPUT: 'words'", with " voice=…" after it for a voice of its
    // own; a key's echo carries the voice's settings in braces.
    static const QRegularExpression line(QStringLiteral("^SPEECH OUTPUT: '(.*)'( voice=\\w+)?$"));
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QString &entry : QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const auto match = line.match(entry);
        if (match.hasMatch())
            found.append(match.captured(1));
    }
    return found;
}

bool ScreenReader::waitSays(const QStringList &words, qsizetype mark, int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        for (const QString &utterance : saidSince(mark)) {
            // Line breaks and runs of spaces are read as one space.
            const QString heard = utterance.simplified();
            if (std::all_of(words.begin(), words.end(), [&](const QString &word) {
                    return heard.contains(word.simplified(), Qt::CaseInsensitive);
                })) {
                m_heard = utterance;
                return true;
            }
        }
        QTest::qWait(50);
    } while (timer.elapsed() < ms);
    m_heard.clear();
    return false;
}

bool ScreenReader::waitSaysWhole(const QString &whole, qsizetype mark, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Each utterance that holds the words in turn, until one holds nothing else.
    while (waitSays({whole}, mark, int(std::max<qint64>(0, ms - timer.elapsed())))) {
        if (m_heard.simplified() == whole.simplified())
            return true;
        mark += saidSince(mark).indexOf(m_heard) + 1;
    }
    m_heard.clear();
    return false;
}

QString ScreenReader::missed(const QStringList &words, qsizetype mark, const QString &after, int ms)
{
    if (waitSays(words, mark, ms))
        return {};
    const QStringList spoken = saidSince(mark);
    return QStringLiteral("after %1 Orca never said “%2”; it said: %3")
        .arg(after, words.join(QStringLiteral("”, “")),
             spoken.isEmpty() ? QStringLiteral("nothing") : u"“" + spoken.join(QStringLiteral("” “")) + u"”");
}
