/*
 * Takes a goal's items off the chief card inside the crew payload and puts them back on request,
 * and recomputes the card's two totals. Both moves edit the stored payload directly and share the
 * state's set-aside object, where setGoalAside leaves entries that bringGoalBack later finds and
 * erases. Neither touches the totals, which servedHome works out on the copy it sends.
 */
#include "ChiefCardItems.h"

#include "StandinState.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString kGoalId = QStringLiteral("goalId");

// Shares the set-aside object with the step entries; the prefix lets bringGoalBack tell a held
// next-up from them.
QString nextUpKey(const QString &goalId)
{
    return QStringLiteral("nextUp:") + goalId;
}

} // namespace

namespace ChiefCardItems {

void recount(QJsonObject &crew)
{
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    const QJsonArray items = chief.value(QLatin1String("items")).toArray();
    qsizetype approvals = 0;
    for (const QJsonValue &item : items)
        approvals += item.toObject().value(QLatin1String("kind")).toString() == QLatin1String("approval");
    chief.insert(QStringLiteral("count"), items.size());
    chief.insert(QStringLiteral("approvals"), approvals);
    crew.insert(QStringLiteral("chief"), chief);
}

QJsonObject servedHome(const StandinState &state)
{
    QJsonObject crew = state.servedPayload(QStringLiteral("crew"));
    recount(crew);
    return crew;
}

void setGoalAside(StandinState &state, const QString &goalId)
{
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonObject &aside = state.crewSetAside();
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    QJsonArray items = chief.value(QLatin1String("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        const QString kind = item.value(QLatin1String("kind")).toString();
        // Approvals stay on the card even when they belong to this goal.
        if (item.value(kGoalId).toString() != goalId || kind == QLatin1String("approval"))
            continue;
        // A task step t2 of goal g1 is kept under "g1/t2", its setup step under "setup:g1".
        const QString key = kind == QLatin1String("setup")
            ? QString(QStringLiteral("setup:") + goalId)
            : QString(goalId + QLatin1Char('/') + item.value(QLatin1String("taskId")).toString());
        aside.insert(key, QJsonObject{{QStringLiteral("at"), i}, {QStringLiteral("item"), item}});
        // Stepping back makes the loop look at the item that slides into the freed slot.
        items.removeAt(i--);
    }
    chief.insert(QStringLiteral("items"), items);
    const QJsonObject next = chief.value(QLatin1String("nextUp")).toObject();
    if (next.value(kGoalId).toString() == goalId) {
        // Held without "at", since the next-up is a single field and has no place in the list.
        aside.insert(nextUpKey(goalId), QJsonObject{{QStringLiteral("item"), next}});
        chief.remove(QStringLiteral("nextUp"));
    }
    // The card was edited as a copy, so nothing changes in the payload until this insert.
    crew.insert(QStringLiteral("chief"), chief);
}

void bringGoalBack(StandinState &state, const QString &goalId)
{
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonObject &aside = state.crewSetAside();
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    QJsonArray items = chief.value(QLatin1String("items")).toArray();
    QList<std::pair<qint64, QJsonObject>> held;
    for (auto it = aside.begin(); it != aside.end();) {
        const QJsonObject entry = it.value().toObject();
        const QJsonObject item = entry.value(QLatin1String("item")).toObject();
        if (it.key() == nextUpKey(goalId)) {
            // A next-up that has since been chosen wins; the held one is then dropped, as its
            // entry is erased either way.
            if (!chief.contains(QLatin1String("nextUp")))
                chief.insert(QStringLiteral("nextUp"), item);
        } else if (item.value(kGoalId).toString() == goalId && entry.contains(QLatin1String("at"))) {
            held.append({entry.value(QLatin1String("at")).toInteger(), item});
        } else {
            // Entries of other goals stay held.
            ++it;
            continue;
        }
        it = aside.erase(it);
    }
    // Lowest place first, so each lands where it stood.
    std::stable_sort(held.begin(), held.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // The clamp keeps the index valid if the list is now shorter: place 5 in a list of 2 becomes
    // 2, the end.
    for (const auto &[at, item] : std::as_const(held))
        items.insert(std::clamp<qsizetype>(at, 0, items.size()), item);
    chief.insert(QStringLiteral("items"), items);
    crew.insert(QStringLiteral("chief"), chief);
}

} // namespace ChiefCardItems
