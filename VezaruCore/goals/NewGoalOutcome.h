#pragma once
#include "goals/MeetReplies.h"
#include "net/APIError.h"

#include <optional>
#include <variant>

// What one "goal-create" request came to, with its sentence.
class NewGoalOutcome
{
public:
    enum class Kind { started, full, refused, failed, offline };

    static NewGoalOutcome started(MeetStart meet) { return NewGoalOutcome(Kind::started, {}, std::move(meet)); }
    static NewGoalOutcome full(const QString &text) { return NewGoalOutcome(Kind::full, text); }
    static NewGoalOutcome refused(const QString &text) { return NewGoalOutcome(Kind::refused, text); }
    static NewGoalOutcome failed(const QString &text) { return NewGoalOutcome(Kind::failed, text); }
    static NewGoalOutcome offline() { return NewGoalOutcome(Kind::offline); }

    // From a failed request. `cap` is the most open goals the service allows
    // (the home payload's counts.max), used when a "full" refusal has no sentence.
    static NewGoalOutcome from(const APIError &error, qint64 cap);

    // "You have <cap> goals, the most <cos> can run well. Finish or pause one to start another."
    static QString fullText(const QString &cos, qint64 cap);

    Kind kind() const { return m_kind; }
    const std::optional<MeetStart> &meet() const { return m_meet; }
    // The sentence to show; none for started.
    std::optional<QString> message() const;

    bool operator==(const NewGoalOutcome &) const = default;

private:
    explicit NewGoalOutcome(Kind kind, QString text = {}, std::optional<MeetStart> meet = std::nullopt)
        : m_kind(kind), m_text(std::move(text)), m_meet(std::move(meet))
    { }
    Kind m_kind;
    QString m_text;
    std::optional<MeetStart> m_meet;
};
