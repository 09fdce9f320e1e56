#pragma once
#include <QSortFilterProxyModel>

// A list model's first `rows` rows, in its order; all of them from a negative
// count. A list hands a view only what its first frame can show, and the rest
// once that frame is drawn (AfterFirstFrame), so rows below the fold are not
// made at all before it.
class FirstRowsModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FirstRowsModel(QObject *parent = nullptr);

    int rows() const { return m_rows; }
    void setRows(int rows);
    void setSource(QAbstractItemModel *source);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_rows = -1;
    QMetaObject::Connection m_inserted, m_removed, m_moved;
};
