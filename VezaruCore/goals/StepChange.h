#pragma once
#include <QString>

class APIError;

// One change the person made to a goal step: its status ("done", "open") or
// its day ("yyyy-MM-dd", or empty for no day).
struct StepChange
{
    struct Value
    {
        enum class Kind { Status, Day };
        Kind kind = Kind::Status;
        QString text;

        static Value status(const QString &text) { return {Kind::Status, text}; }
        static Value day(const QString &text) { return {Kind::Day, text}; }
        // "status" or "day": the field name of the write, and part of the slot key.
        QString kindWord() const { return kind == Kind::Status ? QStringLiteral("status") : QStringLiteral("day"); }
        bool operator==(const Value &) const = default;
    };

    QString goalId;
    QString taskId;
    Value to;
    Value from;

    // The key of the step's write chain: goal + "|" + step.
    QString stepKey() const { return goalId + u'|' + taskId; }
    // One slot per step and kind of value, so a day and a status change are tracked apart.
    QString slotKey() const { return stepKey() + u'|' + to.kindWord(); }
    StepChange reversed() const { return {goalId, taskId, from, to}; }

    bool operator==(const StepChange &) const = default;
};

enum class NotSavedReason { Offline, Refused };

inline size_t qHash(NotSavedReason reason, size_t seed = 0)
{
    return ::qHash(int(reason), seed);
}

// How one save went.
struct SaveResult
{
    enum class Kind { NotSaved, Saved, Unknown };
    Kind kind = Kind::Unknown;
    NotSavedReason reason = NotSavedReason::Refused; // only for NotSaved

    static SaveResult notSaved(NotSavedReason why) { return {Kind::NotSaved, why}; }
    static SaveResult saved() { return {Kind::Saved, NotSavedReason::Refused}; }
    static SaveResult unknown() { return {Kind::Unknown, NotSavedReason::Refused}; }
    // A failed save: offline when nothing could be sent, unknown when the
    // service may have taken it (server errors, unreadable answers, a lost
    // connection), refused for everything the service turned down.
    static SaveResult from(const APIError &error);

    bool isSaved() const { return kind == Kind::Saved; }
    bool operator==(const SaveResult &other) const
    {
        return kind == other.kind && (kind != Kind::NotSaved || reason == other.reason);
    }
};

// What the person is told after a save landed.
struct StepNotice
{
    enum class Kind { NotSaved, UndoNotSaved, NothingChanged, NotConfirmed };
    Kind kind = Kind::NotConfirmed;
    NotSavedReason reason = NotSavedReason::Refused; // NotSaved only
    StepChange::Value stillReads; // UndoNotSaved only

    static StepNotice notSaved(NotSavedReason why) { return {Kind::NotSaved, why, {}}; }
    static StepNotice undoNotSaved(const StepChange::Value &reads) { return {Kind::UndoNotSaved, {}, reads}; }
    static StepNotice nothingChanged() { return {Kind::NothingChanged, {}, {}}; }
    static StepNotice notConfirmed() { return {Kind::NotConfirmed, {}, {}}; }

    // The failure toast's sentence.
    QString sentence() const;

    bool operator==(const StepNotice &other) const
    {
        if (kind != other.kind)
            return false;
        if (kind == Kind::NotSaved)
            return reason == other.reason;
        if (kind == Kind::UndoNotSaved)
            return stillReads == other.stillReads;
        return true;
    }
};
