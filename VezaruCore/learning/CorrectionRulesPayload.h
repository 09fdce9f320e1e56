#pragma once
#include "base/Lenient.h"

#include <QList>
#include <QString>

// The rules the service drew from the person's corrections of drafts: the
// "correction-rules" read and the body of the "correction-rule" write. Read
// leniently: only a reply that is not an object fails.
struct CorrectionRulesPayload
{
    struct Rule
    {
        // One correction behind a rule; counted, never looked into.
        struct Signal
        {
            static Decoded<Signal> decode(const JSONValue &) { return Signal{}; }
            bool operator==(const Signal &) const = default;
        };

        // Spelled out: Qt defines "signals" as a macro, so that case is "signals_".
        enum class K { id, state, statement, why, signals_, activated_at, retired_at, retired_reason, ready };
        friend const QString &jsonName(K key)
        {
            static const QStringList names{
                QStringLiteral("id"),         QStringLiteral("state"),          QStringLiteral("statement"),
                QStringLiteral("why"),        QStringLiteral("signals"),        QStringLiteral("activated_at"),
                QStringLiteral("retired_at"), QStringLiteral("retired_reason"), QStringLiteral("ready")};
            return names.at(qsizetype(key));
        }
        QString id;
        QString state; // "active", "candidate", "retired"; other words are kept
        QString statement;
        QString why;
        qint64 signalCount = 0;
        QString activatedAt;
        QString retiredAt;
        QString retiredReason; // "suspended" marks a paused rule
        bool ready = false; // a candidate with enough corrections to be offered

        // Retired because the person changed a draft the rule shaped.
        bool isSuspended() const;

        static Decoded<Rule> decode(const JSONValue &json);
        bool operator==(const Rule &other) const = default;
    };

    static constexpr qint64 defaultOfferAt = 3;

    VEZARU_JSON_KEYS(on, offerAt, rules)
    bool on = false;
    qint64 offerAt = defaultOfferAt; // like corrections before a rule is offered
    QList<Rule> rules;

    QList<Rule> active() const;
    QList<Rule> candidates() const; // ready: waiting for the person's yes
    QList<Rule> learning() const; // not ready: still gathering corrections
    QList<Rule> retired() const;

    // {"action": "activate" | "revoke", "id": id}: turn a rule on (accept a
    // candidate, or turn a retired rule back on), or off (or decline it).
    static JSONValue::Object actionBody(const QString &id, bool activate);

    static Decoded<CorrectionRulesPayload> decode(const JSONValue &json);
    bool operator==(const CorrectionRulesPayload &other) const = default;
};
