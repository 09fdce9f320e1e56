#pragma once
#include "GroupRole.h"

#include <QList>
#include <QString>

// A person the signed-in person has blocked.
struct BlockedPerson
{
    QString id;
    QString name;
    bool operator==(const BlockedPerson &) const = default;
};

// The answer to an invitation.
struct InviteResult
{
    QString personId;
    QString name;
    GroupRole role = GroupRole::guest;
    bool emailSent = false;
    bool operator==(const InviteResult &) const = default;
};

// What a message is reported for.
class ReportReason
{
public:
    enum Value { spam, harassment, inappropriate, other };

    constexpr ReportReason(Value value = other) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    QString label() const;
    static QList<ReportReason> allCases();

private:
    Value m_value;
};
