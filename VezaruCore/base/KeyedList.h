#pragma once
#include "base/KeyedListModel.h"

#include <QHash>

#include <utility>

// A list model over rows of type `Row` (default-constructible, with value
// equality), each named by a
// key. A new list is applied as the smallest set of row changes a view can
// follow without losing its place: removals, insertions, moves of the rows
// that left their order, and data changes of rows whose value changed; never a
// reset. Applying an equal list emits nothing. Later rows with a key already
// seen are dropped. Subclasses give the key and the roles.
template <typename Row> class KeyedList : public KeyedListModel
{
public:
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return roleData(m_rows[index.row()], role);
    }
    int indexOf(const QString &key) const override { return find(key, 0); }
    const QList<Row> &rows() const { return m_rows; }

    void apply(QList<Row> next)
    {
        const qsizetype countBefore = m_rows.size();
        QHash<QString, int> target;
        target.reserve(next.size());
        for (int i = 0; i < next.size();) {
            const QString key = keyOf(next[i]);
            if (target.contains(key)) {
                next.removeAt(i);
                continue;
            }
            target.insert(key, i);
            ++i;
        }
        removeMissing(target);

        // Survivors in the longest run already in the new order stay put; the others move.
        enum : char { Fresh, Stays, Moves };
        QList<char> fate(next.size(), Fresh);
        QList<int> places;
        places.reserve(m_rows.size());
        for (const Row &row : std::as_const(m_rows))
            places.append(target.value(keyOf(row)));
        const QList<bool> kept = longestRising(places);
        for (int i = 0; i < places.size(); ++i)
            fate[places[i]] = kept[i] ? Stays : Moves;

        // Each row lands right after the one before it in the new order.
        int previous = -1;
        for (int i = 0; i < next.size(); ++i) {
            const int at = previous + 1;
            if (fate[i] == Fresh) {
                // New rows side by side go in with one signal.
                int last = i;
                while (last + 1 < next.size() && fate[last + 1] == Fresh)
                    ++last;
                const int length = last - i + 1;
                beginInsertRows({}, at, at + length - 1);
                m_rows.insert(at, length, Row{});
                for (int k = 0; k < length; ++k)
                    m_rows[at + k] = std::move(next[i + k]);
                endInsertRows();
                previous = at + length - 1;
                i = last;
                continue;
            }
            int row = find(keyOf(next[i]), at);
            if (fate[i] == Moves && row != at) {
                const int to = at > row ? at - 1 : at;
                beginMoveRows({}, row, row, {}, at);
                m_rows.move(row, to);
                endMoveRows();
                row = to;
            }
            if (!(m_rows[row] == next[i])) {
                m_rows[row] = std::move(next[i]);
                Q_EMIT dataChanged(index(row), index(row));
            }
            previous = row;
        }
        if (m_rows.size() != countBefore)
            Q_EMIT countChanged();
    }
    void clear() { apply({}); }

protected:
    virtual QString keyOf(const Row &row) const = 0;
    virtual QVariant roleData(const Row &row, int role) const = 0;

private:
    // Removes the rows whose key is not in `target`, one signal per run of them.
    void removeMissing(const QHash<QString, int> &target)
    {
        for (int end = int(m_rows.size()) - 1; end >= 0;) {
            if (target.contains(keyOf(m_rows[end]))) {
                --end;
                continue;
            }
            int start = end;
            while (start > 0 && !target.contains(keyOf(m_rows[start - 1])))
                --start;
            beginRemoveRows({}, start, end);
            m_rows.remove(start, end - start + 1);
            endRemoveRows();
            end = start - 1;
        }
    }
    // The row of `key`, looking at `hint` first; -1 when absent.
    int find(const QString &key, int hint) const
    {
        if (hint >= 0 && hint < m_rows.size() && keyOf(m_rows[hint]) == key)
            return hint;
        for (int i = 0; i < m_rows.size(); ++i)
            if (keyOf(m_rows[i]) == key)
                return i;
        return -1;
    }

    QList<Row> m_rows;
};
