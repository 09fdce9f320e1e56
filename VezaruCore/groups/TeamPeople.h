#pragma once
#include "base/JSONValue.h"
#include "groups/GroupRole.h"

#include <QList>
#include <QString>

#include <optional>

// A person the signed-in person has blocked.
struct BlockedPerson
{
    QString id;
    QString name;

    // The rows of "people" that are non-empty objects with an "id" string.
    static QList<BlockedPerson> decodeList(const JSONValue &reply);

    bool operator==(const BlockedPerson &) const = default;
};

// The answer to an invitation.
struct InviteResult
{
    QString personId;
    QString name;
    GroupRole role = GroupRole::guest;
    bool emailSent = false;

    // None unless the reply's "person" holds an "id" string; the name and role
    // that were sent stand in for the ones the reply leaves out.
    static std::optional<InviteResult> fromReply(const JSONValue &reply, const QString &sentName, GroupRole sentRole);

    bool operator==(const InviteResult &) const = default;
};

// What a message is reported for.
class ReportReason
{
public:
    enum Value { spam, harassment, inappropriate, other };

    constexpr ReportReason(Value value = other) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    QString label() const;
    static QList<ReportReason> allCases();

private:
    Value m_value;
};
