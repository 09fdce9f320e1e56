#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// One destination of the client's navigation, and what a "vezaru:" link opens.
// Ids taken from links must match their formats; a link that does not gives
// no route.
class GoalRoute
{
public:
    enum class Case { home, goal, chief, newGoal, wins, approve, learned, group };

    static GoalRoute home() { return GoalRoute(Case::home); }
    static GoalRoute goal(const QString &id) { return GoalRoute(Case::goal, id); }
    static GoalRoute chief() { return GoalRoute(Case::chief); }
    static GoalRoute newGoal() { return GoalRoute(Case::newGoal); }
    static GoalRoute wins() { return GoalRoute(Case::wins); }
    static GoalRoute approve(const QString &id) { return GoalRoute(Case::approve, id); }
    static GoalRoute learned() { return GoalRoute(Case::learned); }
    static GoalRoute group(const QString &id) { return GoalRoute(Case::group, id); }

    // The route a link of the app's scheme names, or none.
    static std::optional<GoalRoute> fromUrl(const QUrl &url);

    // The formats ids must have to be opened (and, for goals, to be written).
    static bool isGoalId(const QString &id);
    static bool isDraftId(const QString &id);
    static bool isGroupId(const QString &id);

    Case kind() const { return m_case; }
    // The goal, draft or group id; empty for the other cases.
    const QString &id() const { return m_id; }

    bool operator==(const GoalRoute &) const = default;

private:
    explicit GoalRoute(Case which, QString id = {}) : m_case(which), m_id(std::move(id)) { }
    Case m_case;
    QString m_id;
};

size_t qHash(const GoalRoute &route, size_t seed = 0);

// The "-VezaruBaseURL" launch argument, accepted only for a service on this
// machine.
namespace DebugServer {
// The URL after the first "-VezaruBaseURL", when it is http(s) on a loopback
// host (127.0.0.0/8, ::1, localhost) with no path beyond "/", no query and no
// user part; none otherwise.
std::optional<QUrl> baseURL(const QStringList &arguments);
// A server on this computer as the override allows one: http(s) on a loopback
// host, no user part, no query, no path beyond "/".
bool isLocalServer(const QUrl &url);
// The override when there is one, else the built-in base URL.
QUrl serviceBaseURL(const QStringList &arguments);
} // namespace DebugServer
