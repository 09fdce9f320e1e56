#pragma once
#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

// The QML-facing half of a list model whose rows are keyed by an id (see
// KeyedList.h): the row count, finding a row by its key and reading a row's
// roles by name. Apart from the row type so that it can carry Q_OBJECT.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    // The row of `key`, or -1.
    Q_INVOKABLE virtual int indexOf(const QString &key) const = 0;
    // Every role of one row by its name; empty outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

    // Which entries of `sequence` form one longest strictly increasing run;
    // those rows keep their places, the others move.
    static QList<bool> longestRising(const QList<int> &sequence);

Q_SIGNALS:
    void countChanged();
};
