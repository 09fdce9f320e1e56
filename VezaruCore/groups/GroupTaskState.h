#pragma once
#include <QList>
#include <QString>

#include <optional>

// Where a group task stands. Anything the client cannot read is unknown.
class GroupTaskState
{
public:
    enum Value { open, accepted, done, declined, unknown };

    constexpr GroupTaskState(Value value = unknown) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    // Open and accepted tasks can still be late, done, declined or redated.
    bool isRunning() const { return m_value == open || m_value == accepted; }

    static QList<GroupTaskState> allCases();
    // Lower-cased match of the raw value, else unknown.
    static GroupTaskState lenient(const std::optional<QString> &text);

private:
    Value m_value;
};
