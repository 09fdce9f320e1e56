#pragma once
#include "base/Lenient.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Tasks the person taught the assistant in the chat, kept as skills with
// numbered versions: the "taught-skills" read, the sentences of the skills
// page and the bodies of the "taught-skill" write. Read leniently: only a
// reply that is not an object fails.
struct TaughtSkillsPayload
{
    static constexpr qint64 defaultGatedRuns = 3;

    // One item a run prepared, such as a draft waiting for approval.
    struct Staged
    {
        VEZARU_JSON_KEYS(id, type, summary, status)
        QString id, type, summary, status;

        // "Reply to Ana: waiting for your tap".
        QString label() const;

        static Decoded<Staged> decode(const JSONValue &json);
        bool operator==(const Staged &other) const = default;
    };

    struct Run
    {
        VEZARU_JSON_KEYS(run, mode, v, gated, started, finished, outcome, summary, steps, staged, review, expired)
        QString run; // id, sent back in a review
        QString mode; // "dry" for a dry run
        qint64 v = 0;
        bool gated = false;
        QString started;
        QString finished; // empty while running
        QString outcome; // "failed", "stopped" or another word
        QString summary;
        QStringList steps;
        QList<Staged> staged;
        QString review; // the person's verdict, once given
        bool expired = false;

        // "Dry run, 2025-03-03: running now".
        QString line() const;
        // The line with the person's verdict after it: " · looked right", " · not right" or nothing.
        QString verdictLine() const;
        // The steps numbered from 1: "1. Read 38 messages".
        QStringList stepLines() const;

        static Decoded<Run> decode(const JSONValue &json);
        bool operator==(const Run &other) const = default;
    };

    struct Version
    {
        VEZARU_JSON_KEYS(v, hash, drafted, commit, active, tampered, okReviews, text)
        qint64 v = 0;
        QString hash; // sent back when turning the version on
        QString drafted;
        QString commit;
        bool active = false;
        bool tampered = false; // changed after drafting: cannot be turned on
        qint64 okReviews = 0;
        QString text;

        // "Drafted 2025-03-03 · on now · 2 runs looked right · saved as 8be07d1", and the tamper notice.
        QString factsLine() const;

        static Decoded<Version> decode(const JSONValue &json);
        bool operator==(const Version &other) const = default;
    };

    struct Skill
    {
        VEZARU_JSON_KEYS(slug, title, state, activeV, latestV, gatedLeft, okReviews, versions, runs, needsReview)
        QString slug;
        QString title;
        QString state; // "draft", "active"; anything else is off
        std::optional<qint64> activeV;
        std::optional<qint64> latestV;
        qint64 gatedLeft = defaultGatedRuns;
        qint64 okReviews = 0;
        QList<Version> versions;
        QList<Run> runs;
        QList<Run> needsReview;

        QString statusLine() const;
        // Empty unless the skill is on.
        QString gateLine() const;
        // The button that turns `version` on; empty when it has none (it is
        // the version that is on, or it was tampered with).
        QString versionActionTitle(const Version &version) const;
        // Turning `version` on goes back from the active one.
        bool isBehind(const Version &version) const;
        // "Turn back on (version N)" for a skill that is off with a known
        // version; empty when that version was tampered with or none is known.
        QString turnBackOnTitle() const;
        // The runs of `runs` not waiting for review, the first `limit` of them.
        QList<Run> recentRuns(qsizetype limit = 5) const;
        // "weekly#3": names a version's open text and its change in flight.
        static QString versionKey(const QString &slug, qint64 v);
        // The listed version numbered `v`, if any.
        std::optional<Version> version(qint64 v) const;

        // Chat messages asking the assistant to run the skill.
        QString runRequest() const;
        QString dryRunRequest() const;

        static Decoded<Skill> decode(const JSONValue &json);
        bool operator==(const Skill &other) const = default;
    };

    VEZARU_JSON_KEYS(on, gatedRuns, skills)
    bool on = false;
    qint64 gatedRuns = defaultGatedRuns;
    QList<Skill> skills;

    // {"action": "activate", "slug", "v" (a number), "hash", "via": "revert" | "skills-page"}.
    static JSONValue::Object activateBody(const QString &slug, qint64 version, const QString &hash, bool revert);
    // {"action": "enable" | "disable", "slug"}.
    static JSONValue::Object toggleBody(const QString &slug, bool on);
    // {"action": "review", "run", "verdict": "ok" | "not"}.
    static JSONValue::Object reviewBody(const QString &run, bool ok);

    static Decoded<TaughtSkillsPayload> decode(const JSONValue &json);
    bool operator==(const TaughtSkillsPayload &other) const = default;
};
