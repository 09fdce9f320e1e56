/*
 * Cuts a list to its first rows by testing each source row's position against the limit. Since
 * that answer depends on position, the filter is run again when the limit changes or source rows
 * shift.
 */
#include "Controls/FirstRowsModel.h"

FirstRowsModel::FirstRowsModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void FirstRowsModel::setRows(int rows)
{
    // Every negative count becomes -1, so going from one to another refilters nothing.
    if (rows < 0)
        rows = -1;
    if (m_rows == rows)
        return;
    m_rows = rows;
    invalidateRowsFilter();
}

void FirstRowsModel::setSource(QAbstractItemModel *source)
{
    if (sourceModel() == source)
        return;
    disconnect(m_inserted);
    disconnect(m_removed);
    disconnect(m_moved);
    setSourceModel(source);
    if (!source)
        return;
    // A row that comes or goes above the cut moves others across it: the
    // filter looks at the places again.
    const auto again = [this] {
        if (m_rows >= 0)
            invalidateRowsFilter();
    };
    // With a limit of 3, a row inserted at 0 pushes old row 2 to place 3, where it must drop out.
    m_inserted = connect(source, &QAbstractItemModel::rowsInserted, this, again);
    m_removed = connect(source, &QAbstractItemModel::rowsRemoved, this, again);
    m_moved = connect(source, &QAbstractItemModel::rowsMoved, this, again);
}

bool FirstRowsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return !sourceParent.isValid() && (m_rows < 0 || sourceRow < m_rows);
}
