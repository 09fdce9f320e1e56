/*
 * Decodes the taught skills reply, derives the sentences and button titles shown for it, and
 * builds the bodies that send decisions back. Decoding runs from payload to skill to versions and
 * runs, and from a run to its staged items. The text methods are const and work only from decoded
 * fields, so they can be called in any order once decoding is done. An empty title or line means
 * there is nothing to offer or show. The skill decides about its versions by comparing them with
 * activeV, which may be empty.
 */
#include "learning/TaughtSkillsPayload.h"

#include <QHash>

#include <algorithm>

namespace {

QString n(qint64 value)
{
    return QString::number(value);
}

// "run" / "runs" by count.
QString plural(qint64 count, const QString &word)
{
    // Only adds an "s", so it suits regular nouns. Zero takes the plural, as in "0 runs".
    return count == 1 ? word : word + QLatin1Char('s');
}

} // namespace

// ---- staged items

QString TaughtSkillsPayload::Staged::label() const
{
    // Built once, on the first call, and shared by later ones. Two statuses, "staged" and
    // "awaiting", deliberately read the same.
    static const QHash<QString, QString> words{
        {QStringLiteral("staged"), QStringLiteral("waiting for your tap")},
        {QStringLiteral("awaiting"), QStringLiteral("waiting for your tap")},
        {QStringLiteral("cancelled"), QStringLiteral("cancelled")},
        {QStringLiteral("sent"), QStringLiteral("sent")},
        {QStringLiteral("superseded"), QStringLiteral("replaced")},
        {QStringLiteral("expired"), QStringLiteral("expired")},
        {QStringLiteral("failed"), QStringLiteral("failed to send")},
        {QStringLiteral("gone"), QStringLiteral("no longer listed")},
    };
    // The subject falls back from summary to type to a fixed phrase, so the label never starts
    // with a bare colon.
    const QString what = !summary.isEmpty() ? summary : !type.isEmpty() ? type : QStringLiteral("A draft");
    // A status missing from the table is shown as it came, so a new one such as "queued" gives
    // "Weekly note: queued". Only an empty status reads "unknown".
    const QString word = status.isEmpty() ? QStringLiteral("unknown") : words.value(status, status);
    return what + QStringLiteral(": ") + word;
}

Decoded<TaughtSkillsPayload::Staged> TaughtSkillsPayload::Staged::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Staged staged;
    staged.id = in->lenientString(K::id);
    staged.type = in->lenientString(K::type);
    staged.summary = in->lenientString(K::summary);
    staged.status = in->lenientString(K::status);
    return staged;
}

// ---- runs

QString TaughtSkillsPayload::Run::line() const
{
    QString out = mode == QLatin1String("dry") ? QStringLiteral("Dry run") : QStringLiteral("Run");
    // The first ten characters are the date part of an ISO 8601 timestamp; a shorter string is
    // kept whole.
    out += QStringLiteral(", ") + started.left(10);
    // Checked before the outcome, so a run without a finish time shows neither its outcome nor its
    // summary. The expired flag alone decides whether it is described as unfinished or still
    // running.
    if (finished.isEmpty())
        return out + QStringLiteral(": ")
            + (expired ? QStringLiteral("did not finish") : QStringLiteral("running now"));
    // Only these two outcomes are spelled out. A failed run without a summary ends in ", failed:
    // no summary", while any other outcome goes straight on to the summary.
    if (outcome == QLatin1String("failed"))
        out += QStringLiteral(", failed");
    else if (outcome == QLatin1String("stopped"))
        out += QStringLiteral(", stopped");
    return out + QStringLiteral(": ") + (summary.isEmpty() ? QStringLiteral("no summary") : summary);
}

// Appends the person's verdict to line(). A review that is neither "ok" nor "not", including an
// empty one, leaves the line unchanged.
QString TaughtSkillsPayload::Run::verdictLine() const
{
    if (review == QLatin1String("ok"))
        return line() + QStringLiteral(" \u00B7 looked right");
    if (review == QLatin1String("not"))
        return line() + QStringLiteral(" \u00B7 not right");
    return line();
}

QStringList TaughtSkillsPayload::Run::stepLines() const
{
    QStringList lines;
    // Numbers shown start at 1 while the index starts at 0: steps "Open" and "Send" become "1.
    // Open" and "2. Send".
    for (qsizetype i = 0; i < steps.size(); ++i)
        lines << n(i + 1) + QStringLiteral(". ") + steps.at(i);
    return lines;
}

Decoded<TaughtSkillsPayload::Run> TaughtSkillsPayload::Run::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Run run;
    run.run = in->lenientString(K::run);
    run.mode = in->lenientString(K::mode);
    run.v = in->lenientInt(K::v).value_or(0);
    run.gated = in->flag(K::gated);
    run.started = in->lenientString(K::started);
    run.finished = in->lenientString(K::finished);
    run.outcome = in->lenientString(K::outcome);
    run.summary = in->lenientString(K::summary);
    run.steps = in->list<QString>(K::steps);
    run.staged = in->list<Staged>(K::staged);
    run.review = in->lenientString(K::review);
    run.expired = in->flag(K::expired);
    return run;
}

// ---- versions

QString TaughtSkillsPayload::Version::factsLine() const
{
    // The drafting part is always present and the rest are added only when they apply, so the join
    // leaves no stray separators. An active version with two good reviews and commit "abcdef123"
    // reads "on now", "2 runs looked right" and "saved as abcdef1" after its drafting day.
    QStringList parts{QStringLiteral("Drafted ") + drafted.left(10)};
    if (active)
        parts << QStringLiteral("on now");
    if (okReviews > 0)
        parts << n(okReviews) + u' ' + plural(okReviews, QStringLiteral("run")) + QStringLiteral(" looked right");
    if (!commit.isEmpty())
        parts << QStringLiteral("saved as ") + commit.left(7);
    if (tampered)
        parts << QStringLiteral("this file changed after it was drafted, so it cannot be turned on");
    return parts.join(QStringLiteral(" \u00B7 "));
}

Decoded<TaughtSkillsPayload::Version> TaughtSkillsPayload::Version::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Version version;
    version.v = in->lenientInt(K::v).value_or(0);
    version.hash = in->lenientString(K::hash);
    version.drafted = in->lenientString(K::drafted);
    version.commit = in->lenientString(K::commit);
    version.active = in->flag(K::active);
    version.tampered = in->flag(K::tampered);
    version.okReviews = in->lenientInt(K::okReviews).value_or(0);
    version.text = in->lenientString(K::text);
    return version;
}

// ---- skills

QString TaughtSkillsPayload::Skill::statusLine() const
{
    if (state == QLatin1String("draft"))
        return QStringLiteral("Draft. Does nothing until you turn it on.");
    if (state == QLatin1String("active"))
        return QStringLiteral("On, version ") + n(activeV.value_or(0));
    // Any state other than "draft" and "active" reads as off here, whereas turnBackOnTitle insists
    // on the exact word "off".
    return QStringLiteral("Off");
}

QString TaughtSkillsPayload::Skill::gateLine() const
{
    if (state != QLatin1String("active"))
        return {};
    if (gatedLeft != 0) {
        // The full gate is rebuilt from what is done and what is left. With okReviews 1 and
        // gatedLeft 2 the total is 3, giving "until 3 runs look right (1 of 3 so far)."; with 0
        // and 1 it gives "until 1 run looks right (0 of 1 so far)."
        const qint64 total = okReviews + gatedLeft;
        return QStringLiteral("Every run waits for you until ") + n(total) + u' ' + plural(total, QStringLiteral("run"))
            + (total == 1 ? QStringLiteral(" looks right (") : QStringLiteral(" look right (")) + n(okReviews)
            + QStringLiteral(" of ") + n(total) + QStringLiteral(" so far).");
    }
    return QStringLiteral("Reviewed ") + n(okReviews) + u' ' + plural(okReviews, QStringLiteral("time"))
        + QStringLiteral(". Its drafts still wait for your tap.");
}

// Returns the button text for one version, or an empty string when it offers no action. With
// version 3 on, version 2 gives "Go back to version 2", version 4 gives "Switch to version 4" and
// version 3 gives nothing. The test for an empty activeV must stay ahead of the comparisons, which
// dereference it.
QString TaughtSkillsPayload::Skill::versionActionTitle(const Version &version) const
{
    if (version.active || version.tampered)
        return {};
    const QString number = n(version.v);
    if (!activeV)
        return QStringLiteral("Turn on version ") + number;
    // The version the skill names as on has nothing to go back to, even when
    // its own flag was not set.
    if (*activeV == version.v)
        return {};
    if (*activeV > version.v)
        return QStringLiteral("Go back to version ") + number;
    return QStringLiteral("Switch to version ") + number;
}

bool TaughtSkillsPayload::Skill::isBehind(const Version &version) const
{
    // Strictly lower, so the active version is not behind itself, and with no active version
    // nothing is.
    return activeV && version.v < *activeV;
}

// Takes runs in stored order and skips those whose run id also appears in needsReview. Skipped
// runs do not use up the limit: with limit 2, runs r1 to r4 and r2 waiting, the result is r1 and
// r3. A limit of 0 gives an empty list.
QList<TaughtSkillsPayload::Run> TaughtSkillsPayload::Skill::recentRuns(qsizetype limit) const
{
    QList<Run> recent;
    for (const Run &run : runs) {
        if (recent.size() >= limit)
            break;
        const bool waiting = std::any_of(needsReview.cbegin(), needsReview.cend(),
                                         [&](const Run &entry) { return entry.run == run.run; });
        if (!waiting)
            recent << run;
    }
    return recent;
}

QString TaughtSkillsPayload::Skill::versionKey(const QString &slug, qint64 v)
{
    return slug + u'#' + n(v);
}

// Returns a copy of the first version with this number, so changing the result does not touch the
// skill. No match gives an empty optional.
std::optional<TaughtSkillsPayload::Version> TaughtSkillsPayload::Skill::version(qint64 v) const
{
    for (const Version &candidate : versions) {
        if (candidate.v == v)
            return candidate;
    }
    return std::nullopt;
}

QString TaughtSkillsPayload::Skill::turnBackOnTitle() const
{
    if (state != QLatin1String("off") || !activeV)
        return {};
    // The service would refuse a version whose file changed after drafting.
    if (const auto named = version(*activeV); named && named->tampered)
        return {};
    return QStringLiteral("Turn back on (version ") + n(*activeV) + u')';
}

QString TaughtSkillsPayload::Skill::runRequest() const
{
    // The slug follows the title so that the request still points to one skill when two share a
    // title.
    return QStringLiteral("Run my skill \"") + title + QStringLiteral("\" (") + slug + QStringLiteral(").");
}

QString TaughtSkillsPayload::Skill::dryRunRequest() const
{
    return QStringLiteral("Do a dry run of my skill \"") + title + QStringLiteral("\" (") + slug
        + QStringLiteral("): show me exactly what it would do.");
}

Decoded<TaughtSkillsPayload::Skill> TaughtSkillsPayload::Skill::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Skill skill;
    skill.slug = in->lenientString(K::slug);
    skill.title = in->lenientString(K::title);
    skill.state = in->lenientString(K::state);
    // These two stay optional instead of defaulting to 0, because the titles and isBehind treat an
    // empty activeV as "no version on", and the list model turns either into -1.
    skill.activeV = in->lenientInt(K::activeV);
    skill.latestV = in->lenientInt(K::latestV);
    // A missing count falls back to the default gate, not to 0, since gateLine takes 0 to mean
    // that the reviews are finished.
    skill.gatedLeft = in->lenientInt(K::gatedLeft).value_or(defaultGatedRuns);
    skill.okReviews = in->lenientInt(K::okReviews).value_or(0);
    skill.versions = in->list<Version>(K::versions);
    skill.runs = in->list<Run>(K::runs);
    skill.needsReview = in->list<Run>(K::needsReview);
    return skill;
}

// ---- payload

JSONValue::Object TaughtSkillsPayload::activateBody(const QString &slug, qint64 version, const QString &hash,
                                                    bool revert)
{
    // The hash travels with the version number, so the request names a particular content as well
    // as a number. Going back is the same "activate" action; only "via" differs.
    return {
        {QStringLiteral("action"), QStringLiteral("activate")},
        {QStringLiteral("slug"), slug},
        {QStringLiteral("v"), JSONValue(version)},
        {QStringLiteral("hash"), hash},
        {QStringLiteral("via"), revert ? QStringLiteral("revert") : QStringLiteral("skills-page")},
    };
}

JSONValue::Object TaughtSkillsPayload::toggleBody(const QString &slug, bool on)
{
    // Carries no version or hash, unlike activateBody: the request names only the skill.
    return {
        {QStringLiteral("action"), on ? QStringLiteral("enable") : QStringLiteral("disable")},
        {QStringLiteral("slug"), slug},
    };
}

JSONValue::Object TaughtSkillsPayload::reviewBody(const QString &run, bool ok)
{
    // The verdict uses the same two words that verdictLine tests for in a run's review, so both
    // places must change together.
    return {
        {QStringLiteral("action"), QStringLiteral("review")},
        {QStringLiteral("run"), run},
        {QStringLiteral("verdict"), ok ? QStringLiteral("ok") : QStringLiteral("not")},
    };
}

Decoded<TaughtSkillsPayload> TaughtSkillsPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    TaughtSkillsPayload payload;
    payload.on = in->flag(K::on);
    payload.gatedRuns = in->lenientInt(K::gatedRuns).value_or(defaultGatedRuns);
    payload.skills = in->list<Skill>(K::skills);
    return payload;
}
