#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a group helper is for; each kind has a fixed pool of 12 names.
class GroupAgentKind
{
public:
    enum Value { social, mentorship, project, blank };

    constexpr GroupAgentKind(Value value = blank) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    const QStringList &names() const;

    static QList<GroupAgentKind> allCases();
    // Exact raw value, no fallback.
    static std::optional<GroupAgentKind> fromRaw(const QString &raw);
    // Lower-cased match; missing or unknown gives blank.
    static GroupAgentKind parse(const std::optional<QString> &text);

private:
    Value m_value;
};

// How much a helper does alone.
class AgentAutonomy
{
public:
    enum Value { taps, automatic };

    constexpr AgentAutonomy(Value value = taps) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    QString rawValue() const; // "taps" or "auto"
    static QList<AgentAutonomy> allCases();
    // Lower-cased "auto" gives automatic; anything else, missing included, taps.
    static AgentAutonomy parse(const std::optional<QString> &text);

private:
    Value m_value;
};
