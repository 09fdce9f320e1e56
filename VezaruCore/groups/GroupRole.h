#pragma once
#include <QList>
#include <QString>

#include <optional>

// The person's role in a group. Read leniently: any unknown word is a guest.
class GroupRole
{
public:
    enum Value { owner, manager, member, guest };

    constexpr GroupRole(Value value = guest) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    QString title() const;
    QString blurb() const;

    static QList<GroupRole> allCases();
    // The roles an invitation may give.
    static QList<GroupRole> invitable();
    // Lower-cased match of the raw value; missing or unknown gives guest.
    static GroupRole lenient(const std::optional<QString> &text);

private:
    Value m_value;
};
