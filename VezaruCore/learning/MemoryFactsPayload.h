#pragma once
#include "base/Lenient.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the assistant keeps in memory about the person, as the learned page
// shows it: grouped notes, recent entries, notes waiting for the person's OK
// and notes that were replaced. Read leniently: only a reply that is not an
// object fails.
struct MemoryFactsPayload
{
    struct Fact
    {
        VEZARU_JSON_KEYS(id, text, section, source, date, sourceLabel, forget, hidden)
        QString id, text, section, source, date, sourceLabel, forget;
        bool hidden = false;
        static Decoded<Fact> decode(const JSONValue &json);
        bool operator==(const Fact &other) const = default;
    };
    struct Group
    {
        VEZARU_JSON_KEYS(key, label, updated, facts)
        QString key, label, updated;
        QList<Fact> facts;
        static Decoded<Group> decode(const JSONValue &json);
        bool operator==(const Group &other) const = default;
    };
    struct Receipt
    {
        VEZARU_JSON_KEYS(id, text, date)
        QString id, text, date;
        static Decoded<Receipt> decode(const JSONValue &json);
        bool operator==(const Receipt &other) const = default;
    };
    // A note waiting for the person to keep or reject it.
    struct Held
    {
        VEZARU_JSON_KEYS(id, text, group, sourceLabel, reason, date)
        QString id, text, group, sourceLabel, reason, date;
        static Decoded<Held> decode(const JSONValue &json);
        bool operator==(const Held &other) const = default;
    };
    // A note replaced by a newer text.
    struct Change
    {
        VEZARU_JSON_KEYS(was, now, group, date)
        QString was, now, group, date;
        // The old and new texts joined by a unit separator, so "A"->"BC" and "AB"->"C" differ.
        QString id() const { return was + QChar(0x1F) + now; }
        static Decoded<Change> decode(const JSONValue &json);
        bool operator==(const Change &other) const = default;
    };

    VEZARU_JSON_KEYS(groups, receipts, staged, changed, total, off, absent, notCovered, forgetScope)
    QList<Group> groups;
    QList<Receipt> receipts;
    QList<Held> staged;
    QList<Change> changed;
    qint64 total = 0;
    bool off = false;
    bool absent = false;
    QStringList notCovered;
    QString forgetScope;

    static Decoded<MemoryFactsPayload> decode(const JSONValue &json);
    bool operator==(const MemoryFactsPayload &other) const = default;

    // Body of the "memory-stage" write deciding a held note.
    static JSONValue::Object reviewBody(const QString &id, bool keep);
    // Composer text asking the assistant to correct a note; the person completes it.
    static QString correctionMessage(const QString &text, const QString &source);
};
