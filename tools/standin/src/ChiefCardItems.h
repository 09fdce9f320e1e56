#pragma once
#include <QJsonObject>
#include <QString>

class StandinState;

// The chief card of the home payload as the writes leave it: its counts
// follow its items, and a closed goal's steps leave the card until it is
// opened again.
namespace ChiefCardItems {

// Sets the card's "count" and "approvals" from its items.
void recount(QJsonObject &crew);
// Sets the goal's step and waiting items (and a next-up step of it) aside,
// each with its place.
void setGoalAside(StandinState &state, const QString &goalId);
// Puts them back where they stood.
void bringGoalBack(StandinState &state, const QString &goalId);

} // namespace ChiefCardItems
