/*
 * Converts a task state to its stored word and back, with lenient() searching allCases() by
 * rawValue(), so a state missing from that list could not be read.
 */
#include "groups/GroupTaskState.h"

QString GroupTaskState::rawValue() const
{
    switch (m_value) {
    case open:
        return QStringLiteral("open");
    case accepted:
        return QStringLiteral("accepted");
    case done:
        return QStringLiteral("done");
    case declined:
        return QStringLiteral("declined");
    case unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QList<GroupTaskState> GroupTaskState::allCases()
{
    return {open, accepted, done, declined, unknown};
}

GroupTaskState GroupTaskState::lenient(const std::optional<QString> &text)
{
    if (!text)
        return unknown;
    // "DONE" becomes "done" and matches; a word outside the list ends as unknown.
    const QString word = text->toLower();
    for (GroupTaskState state : allCases()) {
        if (state.rawValue() == word)
            return state;
    }
    return unknown;
}
