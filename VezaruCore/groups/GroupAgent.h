#pragma once
#include "base/JSONValue.h"
#include "groups/GroupAgentKind.h"

#include <QList>
#include <QString>

#include <optional>

// The things that always wait for the owner's tap, whatever a helper's
// autonomy; true means it waits.
struct AgentFloor
{
    bool money = true;
    bool deleting = true; // JSON "delete"
    bool people = true;
    bool settings = true;
    bool accounts = true;
    bool privateNotes = true; // JSON "private"

    static AgentFloor allOn() { return {}; }
    static AgentFloor allOff() { return {false, false, false, false, false, false}; }

    // Six JSON booleans under "money", "delete", "people", "settings", "accounts", "private".
    JSONValue::Object body() const;
    // Any key other than the first five names privateNotes.
    bool isOn(const QString &key) const;
    void set(const QString &key, bool on);
    // Each key takes its JSON boolean; a missing or mistyped one is on.
    static AgentFloor fromJson(const JSONValue &json);

    bool operator==(const AgentFloor &) const = default;
};

// What a helper looks after: the whole group, or one goal by id.
struct AgentScope
{
    std::optional<QString> goalId; // none: the whole group

    static AgentScope group() { return {}; }
    static AgentScope goal(const QString &id) { return {id}; }
    bool isGroup() const { return !goalId.has_value(); }

    // "group", or "goal:" + the goal id.
    QString wire() const;
    // "goal:" with at least one character after it is a goal; anything else the group.
    static AgentScope parse(const QString &text);

    bool operator==(const AgentScope &) const = default;
};

// One helper of a group as the service reports it, or the placeholder of a
// row that could not be read.
struct GroupAgent
{
    QString id; // "a" + 10 hex digits; "unreadable-N" for a placeholder
    QString name;
    QString shape;
    QString colour; // "#" + 6 hex digits, or empty
    AgentAutonomy autonomy = AgentAutonomy::taps;
    bool paused = false;
    AgentScope scope;
    GroupAgentKind kind = GroupAgentKind::blank;
    std::optional<AgentFloor> floor;
    bool unreadable = false;

    static bool isHelperId(const QString &text);
    // One helper from a row, or none when the row is not a readable helper.
    static std::optional<GroupAgent> fromJson(const JSONValue &json);
    // One helper or placeholder per row, in order; never drops a row.
    static QList<GroupAgent> decodeList(const JSONValue::Array &rows);
    static GroupAgent placeholder(qsizetype position);

    bool operator==(const GroupAgent &) const = default;
};

// Who wrote a chat message.
enum class AuthorKind { person, agent };

// How a helper's chat line is marked.
struct AgentMark
{
    QString id;
    QString name;
    QString colour;
    QString shape;
    bool operator==(const AgentMark &) const = default;
};

struct MessageAuthor
{
    AuthorKind kind = AuthorKind::person;
    std::optional<AgentMark> agent; // only for a helper
};

// Reads a message row's author: "kind" on the row or its "author" object
// decides; a helper's mark fields are looked up on the row, then the author.
MessageAuthor readAuthor(const JSONValue &row);

bool isColourHex(const QString &text);
