#pragma once
#include "base/Lenient.h"
#include "decisions/DraftFields.h"

#include <QStringList>

#include <optional>

struct Approval;
class QTimeZone;

// What the service wants an approval card to show about a draft, already put
// into words on its side. Read leniently: nothing in it can make the
// approvals list unreadable.
struct ApprovalDisplay
{
    // A labelled row; `time` shows `value` as a time, `when` the range start-end.
    struct Fact
    {
        VEZARU_JSON_KEYS(label, value, time, when, start, end)
        QString label;
        QString value;
        bool time = false;
        bool when = false;
        QString start;
        QString end;

        static Decoded<Fact> decode(const JSONValue &json);
        static Decoded<Fact> decode(const JSONView &json);
        template <typename J> static Decoded<Fact> read(const J &json);
        bool operator==(const Fact &) const = default;
    };
    // One invoice line.
    struct Line
    {
        VEZARU_JSON_KEYS(text, qty, unit, amount)
        QString text;
        QString qty;
        QString unit;
        QString amount;

        static Decoded<Line> decode(const JSONValue &json);
        static Decoded<Line> decode(const JSONView &json);
        template <typename J> static Decoded<Line> read(const J &json);
        bool operator==(const Line &) const = default;
    };
    // A setting the draft would change: `label` becomes `to`.
    struct Change
    {
        VEZARU_JSON_KEYS(label, to)
        QString label;
        QString to;

        static Decoded<Change> decode(const JSONValue &json);
        static Decoded<Change> decode(const JSONView &json);
        template <typename J> static Decoded<Change> read(const J &json);
        bool operator==(const Change &) const = default;
    };
    // Who holds the draft back.
    struct Held
    {
        VEZARU_JSON_KEYS(by, text)
        QString by;
        QString text;

        QString badge() const;
        static Decoded<Held> decode(const JSONValue &json);
        static Decoded<Held> decode(const JSONView &json);
        template <typename J> static Decoded<Held> read(const J &json);
        bool operator==(const Held &) const = default;
    };

    VEZARU_JSON_KEYS(facts, lines, total, changes, steps, body, rollback, held, check, why, shapedBy)
    QList<Fact> facts;
    QList<Line> lines;
    QString total;
    QList<Change> changes;
    QStringList steps;
    QString body;
    QString rollback;
    std::optional<Held> held;
    QString check;
    QString why;
    QStringList shapedBy;

    // Fails only when the value is not an object.
    static Decoded<ApprovalDisplay> decode(const JSONValue &json);
    static Decoded<ApprovalDisplay> decode(const JSONView &json);
    template <typename J> static Decoded<ApprovalDisplay> read(const J &json);
    // The rows and body a card shows for a draft that carries a block; none
    // without one (the card then shows the draft's own fields).
    static std::optional<DraftFields> fields(const Approval &approval, const QTimeZone &zone);
    // The card's "Why" text for a draft of `tool`; empty when there is no reason.
    static QString whyText(const ApprovalDisplay &display, const QString &tool);

    bool operator==(const ApprovalDisplay &) const = default;
};

size_t qHash(const ApprovalDisplay::Fact &fact, size_t seed = 0);
size_t qHash(const ApprovalDisplay::Line &line, size_t seed = 0);
size_t qHash(const ApprovalDisplay::Change &change, size_t seed = 0);
size_t qHash(const ApprovalDisplay::Held &held, size_t seed = 0);
size_t qHash(const ApprovalDisplay &display, size_t seed = 0);
