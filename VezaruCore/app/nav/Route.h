#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// One destination of the client's navigation, and what a "vezaru:" link opens.
// Ids taken from links must match their formats (a goal's as GoalId has it,
// a group's as TeamIds has it); a link that does not gives no route.
class Route
{
public:
    enum class Case { home, goal, chief, newGoal, wins, approve, learned, group };

    static Route home() { return Route(Case::home); }
    static Route goal(const QString &id) { return Route(Case::goal, id); }
    static Route chief() { return Route(Case::chief); }
    static Route newGoal() { return Route(Case::newGoal); }
    static Route wins() { return Route(Case::wins); }
    static Route approve(const QString &id) { return Route(Case::approve, id); }
    static Route learned() { return Route(Case::learned); }
    static Route group(const QString &id) { return Route(Case::group, id); }

    // The route a link of the app's scheme names, or none.
    static std::optional<Route> fromUrl(const QUrl &url);

    Case kind() const { return m_case; }
    // The goal, draft or group id; empty for the other cases.
    const QString &id() const { return m_id; }

    bool operator==(const Route &) const = default;

private:
    explicit Route(Case which, QString id = {}) : m_case(which), m_id(std::move(id)) { }
    Case m_case;
    QString m_id;
};

size_t qHash(const Route &route, size_t seed = 0);
