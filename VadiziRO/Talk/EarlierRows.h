#pragma once
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The conversation rows a chat view shows: all of them, or, where the view
// keeps only the newest (`keep` above 0), the last `keep` rows until the person
// opens the earlier ones. Follows the rows incrementally: a new row pushes the
// oldest shown one out; nothing is reset.
class EarlierRows : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *rows READ sourceModel WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int keep READ keep WRITE setKeep NOTIFY windowChanged)
    Q_PROPERTY(bool showEarlier READ showEarlier WRITE setShowEarlier NOTIFY windowChanged)
    Q_PROPERTY(bool hasEarlier READ hasEarlier NOTIFY windowChanged)
    Q_PROPERTY(int count READ count NOTIFY windowChanged)

public:
    explicit EarlierRows(QObject *parent = nullptr);

    void setRows(QAbstractItemModel *rows);
    int keep() const { return m_keep; }
    void setKeep(int keep);
    bool showEarlier() const { return m_showEarlier; }
    void setShowEarlier(bool show);
    // Rows are held back: the view offers "Earlier".
    bool hasEarlier() const;
    int count() const { return rowCount(); }

    Q_INVOKABLE void toggleEarlier() { setShowEarlier(!m_showEarlier); }

Q_SIGNALS:
    void rowsChanged();
    void windowChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void refilter();

    int m_keep = 0;
    bool m_showEarlier = false;
    QList<QMetaObject::Connection> m_links;
};
