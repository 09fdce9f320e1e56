/*
 * Reads the helper out of a write's reply and sorts the result of a rename into an outcome. A
 * reply is first unwrapped by replyData, then its helper is decoded by helperFrom, which insists
 * on a name.
 */
#include "goals/HelperFaceUpdate.h"

std::optional<HelperIdentity> helperFrom(const JSONValue &json)
{
    auto decoded = HelperIdentity::decode(json);
    if (!decoded || decoded->name.isEmpty())
        return std::nullopt;
    return std::move(*decoded);
}

// Returns a reference into `reply`, so the argument must outlive the result. A "data" that is not
// an object is passed over.
const JSONValue &replyData(const JSONValue &reply)
{
    const JSONValue *data = reply.find(QStringLiteral("data"));
    return data && data->objectPtr() ? *data : reply;
}

std::optional<HelperIdentity> replyHelper(const JSONValue &whole)
{
    const JSONValue &reply = replyData(whole);
    const JSONValue *helper = reply.objectPtr() ? reply.find(QStringLiteral("helper")) : nullptr;
    return helper ? helperFrom(*helper) : std::nullopt;
}

std::optional<HelperFaceUpdate> HelperFaceUpdate::from(const JSONValue &whole)
{
    auto identity = replyHelper(whole);
    if (!identity)
        return std::nullopt;
    return HelperFaceUpdate{std::move(*identity)};
}

RenameOutcome RenameOutcome::renamed(const HelperIdentity &helper)
{
    RenameOutcome out;
    out.kind = Kind::renamed;
    out.helper = helper;
    return out;
}

RenameOutcome RenameOutcome::fromReply(const JSONValue &reply)
{
    if (const auto update = HelperFaceUpdate::from(reply))
        return renamed(update->helper);
    RenameOutcome out;
    out.kind = Kind::failed;
    out.message = QStringLiteral("That did not go through.");
    return out;
}

RenameOutcome RenameOutcome::from(const APIError &error, const QString &name)
{
    RenameOutcome out;
    // Reasons are looked at only for a rejection; any other error keeps its own message.
    if (error.kind() != APIError::Kind::Rejected) {
        out.kind = Kind::failed;
        out.message = error.message();
        return out;
    }
    const QString &reason = error.reason();
    // Both reasons let the person insist. "letter" puts that choice first as "Use " plus the name
    // asked for; "person" leaves `forceFirst` false and labels it "Keep it".
    if (reason == u"letter" || reason == u"person") {
        out.kind = Kind::confirm;
        out.message = error.serviceMessage();
        out.forceFirst = reason == u"letter";
        out.forceLabel = out.forceFirst ? QStringLiteral("Use ") + name : QStringLiteral("Keep it");
        return out;
    }
    out.kind = Kind::refused;
    out.message = error.serviceMessage().isEmpty() ? fallback : error.serviceMessage();
    return out;
}
