#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

class JourneyDesktop;

// A real screen reader on a journey's desktop: Orca, with its settings in a
// folder of its own. No speech server runs here: Orca logs each utterance
// it would have spoken, and this reads that log. VEZARU_ORCA_DEBUG names a
// file for Orca's own debug account (every event it took, and why it said
// what it did).
class ScreenReader
{
public:
    ScreenReader() = default;
    ~ScreenReader();
    Q_DISABLE_COPY_MOVE(ScreenReader)

    // Starts Orca on the desktop and waits until it has said it is on, which
    // it does once it listens to the accessibility bus.
    bool start(const JourneyDesktop &desktop);
    void stop();
    QString error() const { return m_error; }

    // Every utterance so far, in order, without Orca's echo of the keys pressed.
    QStringList said() const;
    // A mark in what was said, for `saidSince` and `waitSays`.
    qsizetype mark() const { return said().size(); }
    QStringList saidSince(qsizetype mark) const { return said().mid(mark); }
    // Waits until an utterance after `mark` holds all of `words` (each
    // matched without regard to case or to how space is laid out); at most `ms`.
    bool waitSays(const QStringList &words, qsizetype mark, int ms = 15000);
    // Waits until an utterance after `mark` is `whole`, all of it (space laid
    // out as in `waitSays`), as an announcement is spoken: "Sent." is not
    // heard in "Not sent.". At most `ms`.
    bool waitSaysWhole(const QString &whole, qsizetype mark, int ms = 15000);
    // The utterance that did, after a successful wait.
    QString heard() const { return m_heard; }
    // Waits as waitSays; empty when Orca said `words`, else what it said
    // instead since `mark`, after `after`, as a journey's failure reads.
    QString missed(const QStringList &words, qsizetype mark, const QString &after, int ms = 15000);

private:
    QProcess m_orca;
    QString m_log;
    QString m_error;
    QString m_heard;
};
