/*
 * Filters a conversation down to its newest rows by judging each row by its distance from the end
 * of the source. Row changes in the source and new settings both lead to refilter(), which has the
 * rows judged again before it announces the new window.
 */
#include "Talk/EarlierRows.h"

EarlierRows::EarlierRows(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows keep the order of the conversation.
    setDynamicSortFilter(false);
}

void EarlierRows::setRows(QAbstractItemModel *rows)
{
    if (rows == sourceModel())
        return;
    // Without this the former model would go on triggering refilter() after it was replaced.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    setSourceModel(rows);
    if (rows) {
        // After the proxy has taken the change in: the window moves with it.
        const auto again = [this] { refilter(); };
        m_links << connect(rows, &QAbstractItemModel::rowsInserted, this, again)
                << connect(rows, &QAbstractItemModel::rowsRemoved, this, again)
                << connect(rows, &QAbstractItemModel::rowsMoved, this, again)
                << connect(rows, &QAbstractItemModel::modelReset, this, again);
    }
    Q_EMIT rowsChanged();
    Q_EMIT windowChanged();
}

void EarlierRows::setKeep(int keep)
{
    keep = std::max(0, keep);
    if (keep == m_keep)
        return;
    m_keep = keep;
    refilter();
}

void EarlierRows::setShowEarlier(bool show)
{
    if (show == m_showEarlier)
        return;
    m_showEarlier = show;
    refilter();
}

bool EarlierRows::hasEarlier() const
{
    return m_keep > 0 && !m_showEarlier && sourceModel() && sourceModel()->rowCount() > m_keep;
}

bool EarlierRows::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_keep <= 0 || m_showEarlier || sourceParent.isValid())
        return true;
    // With 10 rows and a keep of 3, rows 7, 8 and 9 pass. With 2 rows the bound is -1, so both do.
    return sourceRow >= sourceModel()->rowCount() - m_keep;
}

void EarlierRows::refilter()
{
    // One added row moves the bound for the older rows too, so judging the new row alone would not
    // be enough.
    invalidateFilter();
    Q_EMIT windowChanged();
}
