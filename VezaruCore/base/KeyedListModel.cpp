/*
 * Reads one row's roles into a map by name, and uses patience sorting with back links to pick the
 * rows a list update leaves in place.
 */
#include "base/KeyedListModel.h"

#include <algorithm>

QVariantMap KeyedListModel::get(int row) const
{
    QVariantMap roles;
    if (row < 0 || row >= rowCount())
        return roles;
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> names = roleNames();
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        roles.insert(QString::fromUtf8(name.value()), data(at, name.key()));
    return roles;
}

QList<bool> KeyedListModel::longestRising(const QList<int> &sequence)
{
    // Patience sorting: tails[k] is the index ending the best run of length k + 1.
    QList<int> tails;
    QList<int> before(sequence.size(), -1);
    for (int i = 0; i < sequence.size(); ++i) {
        // An equal value replaces a tail instead of extending the run, which keeps it strictly
        // rising. For 2, 0, 1 the tails end as indexes 1, 2, so 0 and 1 are kept.
        const auto slot = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                           [&](int index, int value) { return sequence[index] < value; });
        const auto length = slot - tails.begin();
        if (length > 0)
            before[i] = tails[length - 1];
        if (slot == tails.end())
            tails.append(i);
        else
            *slot = i;
    }
    QList<bool> kept(sequence.size(), false);
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}
