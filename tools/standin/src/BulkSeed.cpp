/*
 * Enlarges the seeded payloads in place by appending or prepending altered copies of their own
 * entries, then brings the totals that depend on them into line. Drafts and goals appear in the
 * home payload too, so both steps also edit "crew", but under different keys, which makes their
 * order irrelevant. Payloads are reached by reference, while nested objects and arrays are copies
 * that must be inserted back.
 */
#include "BulkSeed.h"

#include "StandinState.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The seed's items again and again, each copy given `fresh(copy, n)`.
template <typename Fresh> QJsonArray grown(const QJsonArray &seed, int size, Fresh fresh)
{
    // The empty check also protects the modulo below from dividing by zero.
    if (seed.isEmpty() || size <= seed.size())
        return seed;
    QJsonArray out = seed;
    // Numbering goes on from the seed's length: with 3 seeded items and size 5, n is 3 and 4,
    // copying items 0 and 1.
    for (int n = seed.size(); n < size; ++n)
        out.append(fresh(seed.at(n % seed.size()).toObject(), n));
    return out;
}

QString minutesAgo(int minutes)
{
    // Yields placeholder text, not a time: 63 gives "${now-63m}".
    return QStringLiteral("${now-%1m}").arg(minutes);
}

void growDrafts(StandinState &state, int size)
{
    QJsonObject &approvals = state.payload(QStringLiteral("approvals"));
    const QJsonArray items
        = grown(approvals.value(QLatin1String("items")).toArray(), size, [](QJsonObject item, int n) {
              item.insert(QStringLiteral("id"), QStringLiteral("dr-bulk-%1").arg(n, 5, 10, QLatin1Char('0')));
              // Later copies are older: n = 3 is dated 63 minutes back, n = 4 is 64.
              item.insert(QStringLiteral("created"), minutesAgo(60 + n));
              item.insert(QStringLiteral("summary"),
                          QString(item.value(QLatin1String("summary")).toString() + QStringLiteral(" (%1)").arg(n)));
              return item;
          });
    approvals.insert(QStringLiteral("items"), items);
    approvals.insert(QStringLiteral("count"), items.size());
    // The home card counts them too.
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    // The chief's "count" may cover more than approvals, so it rises by the difference only. With
    // 3 approvals before and 50 items now, both figures go up by 47. They are not lowered.
    const int added = int(items.size()) - chief.value(QLatin1String("approvals")).toInt();
    if (added > 0) {
        chief.insert(QStringLiteral("approvals"), items.size());
        chief.insert(QStringLiteral("count"), chief.value(QLatin1String("count")).toInt() + added);
        crew.insert(QStringLiteral("chief"), chief);
    }
}

QString bulkGoalId(int n)
{
    // Both goal lists take their ids from here, so copy n has the same id in each. Three digits is
    // a minimum width: 7 gives "g-bulk-007", 1200 gives "g-bulk-1200".
    return QStringLiteral("g-bulk-%1").arg(n, 3, 10, QLatin1Char('0'));
}

void growGoals(StandinState &state, int size)
{
    QJsonObject &goals = state.payload(QStringLiteral("goals"));
    goals.insert(QStringLiteral("goals"),
                 grown(goals.value(QLatin1String("goals")).toArray(), size, [](QJsonObject goal, int n) {
                     goal.insert(QStringLiteral("id"), bulkGoalId(n));
                     return goal;
                 }));
    // The home payload lists the same goals, and its cap must let them all be open.
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    const QJsonArray crewGoals = grown(crew.value(QLatin1String("goals")).toArray(), size, [](QJsonObject goal, int n) {
        goal.insert(QStringLiteral("id"), bulkGoalId(n));
        goal.remove(QStringLiteral("guard")); // its hand-offs name the seeded goals
        return goal;
    });
    crew.insert(QStringLiteral("goals"), crewGoals);
    QJsonObject counts = crew.value(QLatin1String("counts")).toObject();
    counts.insert(QStringLiteral("active"), crewGoals.size());
    // The cap is only raised, so a seeded maximum above the number of goals stays.
    counts.insert(QStringLiteral("max"), std::max(counts.value(QLatin1String("max")).toInt(), int(crewGoals.size())));
    crew.insert(QStringLiteral("counts"), counts);
}

void growThread(StandinState &state, int size)
{
    QJsonObject &thread = state.payload(QStringLiteral("thread"));
    const QJsonArray seed = thread.value(QLatin1String("items")).toArray();
    if (seed.isEmpty() || size <= seed.size())
        return;
    // Oldest first, one minute apart, ending with the seeded rows.
    QJsonArray items;
    // Copies go in front, so the seeded rows remain the newest. With 10 seeded rows and size 100
    // there are 90 copies, dated from 3100 down to 3011 minutes ago.
    for (int n = 0; n < size - seed.size(); ++n) {
        QJsonObject row = seed.at(n % seed.size()).toObject();
        row.insert(QStringLiteral("ts"), minutesAgo(3000 + size - n));
        // Only rows that had a "cid" get a new one; the others stay without.
        if (row.contains(QLatin1String("cid")))
            row.insert(QStringLiteral("cid"), QStringLiteral("c-bulk%1").arg(n, 5, 10, QLatin1Char('0')));
        items.append(row);
    }
    for (const QJsonValue &row : seed)
        items.append(row);
    thread.insert(QStringLiteral("items"), items);
    thread.insert(QStringLiteral("total"), items.size());
}

} // namespace

void BulkSeed::apply(StandinState &state, const Sizes &sizes)
{
    growDrafts(state, sizes.drafts);
    growGoals(state, sizes.goals);
    growThread(state, sizes.rows);
}
