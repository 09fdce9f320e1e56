/*
 * Reads the replies to creating a goal and to asking for another helper. Both use the shared
 * unwrapping and name check of the helper readers, and give none when a needed part is missing.
 */
#include "goals/MeetReplies.h"

#include "goals/HelperFaceUpdate.h"

std::optional<MeetStart> MeetStart::from(const JSONValue &whole)
{
    const JSONValue &reply = replyData(whole);
    if (!reply.objectPtr())
        return std::nullopt;
    const JSONValue *goal = reply.find(QStringLiteral("goalId"));
    const JSONValue *title = reply.find(QStringLiteral("title"));
    const JSONValue *helper = reply.find(QStringLiteral("helper"));
    // A value that is not a JSON string ends up empty here and is refused below like a missing
    // one.
    const QString goalId = goal ? goal->stringValue().value_or(QString()) : QString();
    const QString named = title ? title->stringValue().value_or(QString()) : QString();
    if (goalId.isEmpty() || named.isEmpty() || !helper)
        return std::nullopt;
    auto identity = helperFrom(*helper);
    if (!identity)
        return std::nullopt;
    return MeetStart{goalId, named, std::move(*identity)};
}

std::optional<MeetAnother> MeetAnother::from(const JSONValue &whole)
{
    auto identity = replyHelper(whole);
    if (!identity)
        return std::nullopt;
    // replyHelper found a helper, so the unwrapped reply is known to be an object.
    const JSONValue *exhausted = replyData(whole).find(QStringLiteral("exhausted"));
    return MeetAnother{std::move(*identity), exhausted ? exhausted->boolValue().value_or(false) : false};
}
