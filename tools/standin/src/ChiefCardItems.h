#pragma once
#include <QJsonObject>
#include <QString>

class StandinState;

// The chief card of the home payload: its counts follow its items (counted
// once, where the home is served), and a closed goal's steps leave the card
// until it is opened again.
namespace ChiefCardItems {

// Sets the card's "count" and "approvals" from its items.
void recount(QJsonObject &crew);
// The home payload of the person served now, as the home read sends it:
// dates resolved and the card counted.
QJsonObject servedHome(const StandinState &state);
// Sets the goal's step and waiting items (and a next-up step of it) aside,
// each with its place.
void setGoalAside(StandinState &state, const QString &goalId);
// Puts them back where they stood.
void bringGoalBack(StandinState &state, const QString &goalId);

} // namespace ChiefCardItems
