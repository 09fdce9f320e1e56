/*
 * Reads the replies about blocked people and invitations, and gives report reasons their raw and
 * displayed texts. Both readers tolerate missing names, but a record without an id string is
 * dropped or refused.
 */
#include "groups/TeamPeople.h"
#include "groups/TeamRead.h"

QList<BlockedPerson> BlockedPerson::decodeList(const JSONValue &reply)
{
    QList<BlockedPerson> people;
    const JSONValue *list = reply.find(QStringLiteral("people"));
    const JSONValue::Array *rows = list ? list->arrayPtr() : nullptr;
    if (!rows)
        return people;
    for (const JSONValue &row : *rows) {
        const JSONValue::Object *members = row.objectPtr();
        // A bad row is skipped by itself, so the rows after it are still read.
        if (!members || members->isEmpty())
            continue;
        const auto id = TeamRead::string(row.find(QStringLiteral("id")));
        if (!id)
            continue;
        people.append({*id, TeamRead::string(row.find(QStringLiteral("name"))).value_or(QStringLiteral("Someone"))});
    }
    return people;
}

std::optional<InviteResult> InviteResult::fromReply(const JSONValue &reply, const QString &sentName, GroupRole sentRole)
{
    const JSONValue *person = reply.find(QStringLiteral("person"));
    const auto id = TeamRead::string(TeamRead::member(person, QStringLiteral("id")));
    // An id can only come from a non-null person, since TeamRead::member passes null through. The
    // direct person-> reads below depend on this return.
    if (!id)
        return std::nullopt;
    InviteResult result;
    result.personId = *id;
    result.name = TeamRead::string(person->find(QStringLiteral("name"))).value_or(sentName);
    // The sent role replaces only a missing or non-string role. A string the reply does hold goes
    // to lenient, even an unfamiliar one.
    result.role
        = GroupRole::lenient(TeamRead::string(person->find(QStringLiteral("role"))).value_or(sentRole.rawValue()));
    result.emailSent = TeamRead::flag(reply.find(QStringLiteral("emailSent"))).value_or(false);
    return result;
}

QString ReportReason::rawValue() const
{
    switch (m_value) {
    case spam:
        return QStringLiteral("spam");
    case harassment:
        return QStringLiteral("harassment");
    case inappropriate:
        return QStringLiteral("inappropriate");
    // Leaving the switch here gives `other` and any out-of-range value the same text. With no
    // default label, compilers can warn when a new reason is left unhandled.
    case other:
        break;
    }
    return QStringLiteral("other");
}

QString ReportReason::label() const
{
    switch (m_value) {
    case spam:
        return QStringLiteral("Spam");
    case harassment:
        return QStringLiteral("Harassment or bullying");
    case inappropriate:
        return QStringLiteral("Inappropriate content");
    case other:
        break;
    }
    return QStringLiteral("Something else");
}

QList<ReportReason> ReportReason::allCases()
{
    return {spam, harassment, inappropriate, other};
}
