/*
 * Turns a decoded trust payload into finished English sentences, and also names and locates the
 * downloads of the activity record. Time text takes one path: readInstant accepts or refuses it,
 * ageMs measures it against the caller's clock, and ago words the result. Optional booleans are
 * compared with == true or == false, so a value that did not arrive matches neither comparison and
 * falls through to a later sentence. The order of the checks inside a function therefore decides
 * which sentence wins.
 */
#include "learning/Trust.h"

#include "base/DatePattern.h"
#include "base/ISODates.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace Trust {

namespace {

QString n(qint64 value)
{
    return QString::number(value);
}

// Starts with a comma because it closes the clause that each of the three stale sentences in
// checkedLine begins.
const QString stillUnchecked = QStringLiteral(", so nothing here counts as checked until it runs again.");

// Milliseconds from the instant to now: none when the text does not read,
// negative for an instant in the future.
std::optional<double> ageMs(const QString &instant, const QDateTime &now)
{
    const auto at = readInstant(instant);
    if (!at)
        return std::nullopt;
    return double(at->msecsTo(now));
}

} // namespace

std::optional<QDateTime> readInstant(const QString &text)
{
    // The pattern checks the shape alone, before the parser sees the text. A time without a zone
    // is refused because its age would depend on a guess, and the colon in the offset may be
    // missing: both +02:00 and +0200 pass. The digits are not checked for range here, so a month
    // 13 gets through to ISODates::parse.
    static const QRegularExpression internet(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?(Z|[+-][0-9]{2}:?[0-9]{2})")));
    if (!internet.match(text).hasMatch())
        return std::nullopt;
    return ISODates::parse(text);
}

QString ago(const QString &instant, const QDateTime &now)
{
    const auto ms = ageMs(instant, now);
    if (!ms || *ms < 0)
        return QStringLiteral("just now");
    // Each unit is rounded before it is compared, so the wording moves on at the half: 89 seconds
    // round to 1 and read "a minute ago", 90 seconds give "2 minutes ago". At 59.5 minutes the
    // value rounds to 60, fails the test below 60 and becomes "an hour ago", so "60 minutes ago"
    // cannot appear.
    const double minutes = std::round(*ms / 60'000.0);
    if (minutes <= 1)
        return QStringLiteral("a minute ago");
    if (minutes < 60)
        return n(qint64(minutes)) + QStringLiteral(" minutes ago");
    const double hours = std::round(*ms / 3'600'000.0);
    if (hours <= 1)
        return QStringLiteral("an hour ago");
    if (hours < 48)
        return n(qint64(hours)) + QStringLiteral(" hours ago");
    // From 47.5 hours on the hours round to 48, so whole days start at 2:
    // never "1 days ago".
    const double days = std::max(2.0, std::trunc(*ms / 86'400'000.0));
    return n(qint64(days)) + QStringLiteral(" days ago");
}

QString checkedLine(const TrustPayload &payload, const QDateTime &now)
{
    if (!payload.checkedAt)
        return QStringLiteral("The pinned tests have not run on the live system yet.");
    const QString &at = *payload.checkedAt;
    // A stale check is worded by its age and gives no counts, since old results should not read as
    // current ones.
    if (payload.stale) {
        // Without a readable past time there is no age to give; "just now"
        // would contradict the rest of the sentence.
        const auto ms = ageMs(at, now);
        if (!ms)
            return QStringLiteral("The time of the last check could not be read") + stillUnchecked;
        if (*ms < 0)
            return QStringLiteral("The last check is dated in the future") + stillUnchecked;
        // Reuses the wording of ago and swaps its ending, "3 hours ago" becoming "3 hours old".
        // This relies on ago ending in " ago" for any readable past time; its "just now" has been
        // ruled out by the two returns above.
        return QStringLiteral("The last check is ")
            + ago(at, now).replace(QStringLiteral(" ago"), QStringLiteral(" old")) + stillUnchecked;
    }
    // With 12 of 12 passed the line opens "All 12 pinned tests ran"; with 10 of 12 it opens "12
    // pinned tests ran" and closes "10 passed."
    const QString count
        = payload.passed != payload.total ? n(payload.total) : QStringLiteral("All ") + n(payload.passed);
    return count + QStringLiteral(" pinned tests ran on the live system ") + ago(at, now) + QStringLiteral(". ")
        + n(payload.passed) + QStringLiteral(" passed.");
}

QString testsLine(const TrustPayload::Claim &claim)
{
    const qint64 total = claim.pins.size();
    qint64 notRun = 0;
    qint64 passed = 0;
    // Pins with another status, such as "fail" or "not-seen", add to the total alone. One passed,
    // one failed and one not run give "1 of 3 tests passed on the last run".
    for (const TrustPayload::Pin &pin : claim.pins) {
        notRun += pin.status == QLatin1String("not-run") ? 1 : 0;
        passed += pin.status == QLatin1String("pass") ? 1 : 0;
    }
    // The first condition keeps a claim without pins out of this branch, where 0 == 0 would
    // otherwise match.
    if (total >= 1 && notRun == total)
        return n(total) + (total == 1 ? QStringLiteral(" test, not run yet") : QStringLiteral(" tests, not run yet"));
    return n(passed) + QStringLiteral(" of ") + n(total) + QStringLiteral(" tests passed on the last run");
}

QString claimWord(const QString &status)
{
    if (status == QLatin1String("pass"))
        return QStringLiteral("Holding");
    if (status == QLatin1String("fail"))
        return QStringLiteral("Failing");
    // Covers the "unknown" a claim starts with and any word this build does not know, so a new
    // status from the service does not read as a pass.
    return QStringLiteral("Not checked recently");
}

QString pinWord(const QString &status)
{
    if (status == QLatin1String("pass"))
        return QStringLiteral("passed");
    if (status == QLatin1String("fail"))
        return QStringLiteral("failed");
    if (status == QLatin1String("not-seen"))
        return QStringLiteral("did not report this test");
    return QStringLiteral("not run yet");
}

QString containerLine(const std::optional<TrustPayload::Container> &live)
{
    if (!live)
        return QStringLiteral("Not checked yet.");
    // An empty optional also differs from true, so a check that does not say whether the container
    // runs is worded as not running.
    if (live->running != true)
        return QStringLiteral("Not running right now.");
    if (live->ownFolderOnly == true) {
        const qint64 places = live->writable.value_or(0);
        return QStringLiteral("Running. It can write to ") + n(places)
            + (places == 1 ? QStringLiteral(" place") : QStringLiteral(" places"))
            + QStringLiteral(", all inside your own folder.");
    }
    // The check can deny ownFolderOnly, or leave it out, without listing a problem; the general
    // phrase keeps the sentence from ending after the colon.
    const QString found = live->problems.isEmpty() ? QStringLiteral("something outside your own folder")
                                                   : live->problems.join(QStringLiteral("; "));
    return QStringLiteral("Running, but the check found: ") + found + u'.';
}

QString watchdogLine(const std::optional<TrustPayload::Sentry> &sentry)
{
    if (!sentry)
        return QStringLiteral("No watchdog record yet.");
    if (sentry->installed != true)
        return QStringLiteral("The watchdog is not switched on.");
    // An open alert is tested before the fingerprint, so it is reported whether or not the
    // fingerprint matches.
    if (sentry->standingAlert == true)
        return QStringLiteral("Checks every 30 minutes. It has an open alert, which the operator has been told about.");
    if (sentry->matchesBaseline == true)
        return QStringLiteral("Checks every 30 minutes. No open alert, and your assistant matches the fingerprint "
                              "recorded at the last update.");
    if (sentry->matchesBaseline == false)
        return QStringLiteral("Checks every 30 minutes. No open alert, but your assistant does not match the "
                              "fingerprint recorded at the last update.");
    // Reached when no fingerprint comparison arrived; the sentence then leaves the fingerprint
    // out.
    return QStringLiteral("Checks every 30 minutes. No open alert.");
}

QString parityLine(const std::optional<TrustPayload::Parity> &parity)
{
    if (parity && parity->clean == true)
        return QStringLiteral("The code running your assistant matches the code that was tested.");
    if (parity && parity->clean == false)
        return QStringLiteral(
            "Two copies of the code differ right now. The operator is told every hour until it is fixed.");
    return QStringLiteral("No record yet.");
}

QString benchLine(const std::optional<TrustPayload::Bench> &bench)
{
    if (!bench || bench->absent || bench->total < 1)
        return QStringLiteral("The benchmark pack has not run yet.");
    QString day;
    // The day is rendered in UTC, so everyone reads the same date: a run at 23:30 on March 3 at
    // -02:00 counts as March 4. If the time does not read, day stays empty and the sentence closes
    // without it.
    if (const auto at = readInstant(bench->lastRunAt))
        day = QStringLiteral(" (") + DatePattern::render(*at, u"MMM d", QTimeZone::utc()) + u')';
    return n(bench->passed) + QStringLiteral(" of ") + n(bench->total)
        + QStringLiteral(" scenarios passed on the last run of the pack") + day + u'.';
}

QString exportPath(int days)
{
    // Any number other than 90 falls back to 30, the same rule as in recordFileName. Keep the two
    // in step, or the file name will state another period than the download covers.
    return QStringLiteral("trust-export?days=") + (days == 90 ? QStringLiteral("90") : QStringLiteral("30"));
}

QString savedLine(const QString &path, const QString &home)
{
    const QFileInfo file(path);
    // Both sides are cleaned so that a trailing slash or a ".." does not spoil the comparison. It
    // compares text and does not resolve symbolic links.
    const QString folder = QDir::cleanPath(file.absolutePath());
    const QString homeFolder = QDir::cleanPath(home);
    QString where;
    if (folder == homeFolder)
        where = QStringLiteral("your home folder");
    else if (QDir::cleanPath(QFileInfo(folder).absolutePath()) == homeFolder)
        where = QFileInfo(folder).fileName();
    else
        where = QDir::toNativeSeparators(folder);
    return QStringLiteral("Saved to ") + where + QStringLiteral(" as ") + file.fileName() + u'.';
}

QString recordFileName(int days)
{
    return QStringLiteral("activity-record-last-") + n(days == 90 ? 90 : 30) + QStringLiteral("-days.json");
}

} // namespace Trust
