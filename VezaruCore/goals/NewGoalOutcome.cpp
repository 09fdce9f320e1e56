/*
 * Sorts a failed create request into an outcome and supplies the sentence that the flow stores as
 * its error.
 */
#include "goals/NewGoalOutcome.h"

#include "goals/NewGoalFlow.h"

NewGoalOutcome NewGoalOutcome::from(const APIError &error, qint64 cap)
{
    switch (error.kind()) {
    case APIError::Kind::Rejected:
        // The service's own sentence wins. The fallback passes an empty name, so assistantName()
        // fills in its default.
        if (error.reason() == u"full")
            return full(error.serviceMessage().isEmpty() ? fullText(QString(), cap) : error.serviceMessage());
        if (error.reason() == u"bad")
            return refused(error.message());
        return failed(error.message());
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        return offline();
    // Naming these kinds instead of using a default lets a compiler's switch warning point out a
    // newly added one.
    case APIError::Kind::Conflict:
    case APIError::Kind::Server:
    case APIError::Kind::Decoding:
    case APIError::Kind::Unauthorized:
    case APIError::Kind::RateLimited:
        break;
    }
    return failed(error.message());
}

QString NewGoalOutcome::fullText(const QString &cos, qint64 cap)
{
    // The name goes in last, so a percent marker inside it is not taken for a placeholder. A cap
    // of 12 reads "You have 12 goals".
    return QStringLiteral("You have %1 goals, the most %2 can run well. Finish or pause one to start another.")
        .arg(cap)
        .arg(NewGoalFlow::assistantName(cos));
}

std::optional<QString> NewGoalOutcome::message() const
{
    switch (m_kind) {
    case Kind::started:
        return std::nullopt;
    case Kind::offline:
        return NewGoalFlow::offline;
    case Kind::full:
    case Kind::refused:
    case Kind::failed:
        return m_text;
    }
    return std::nullopt;
}
