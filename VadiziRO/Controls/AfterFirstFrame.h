#pragma once
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include "Controls/FirstRowsModel.h"
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// What a long list makes before its first frame and what after it. Rows that
// cannot be on screen before anyone scrolls (from `firstRows` on: the rows of
// at least `rowHeight` that fill the item's window, or its screen while the
// window has no height, and one more cut at an edge) wait until `passed`: the window has put a frame
// with `item` on screen, or, in no window or a hidden one, a second went by.
// Once passed, `firstRows` stays as it was, so nothing made is made again;
// `settled` follows with the next frame, which shows what was made then.
// Given the rows' `repeater`, the first frame's layout pass decides instead:
// rows are made one by one until the last one made reaches the window's
// bottom, so a list that starts low in the window makes only what shows.
// Given the list's `model` too, the repeater reads `rows` instead: the model's
// first rows only, so the rows that wait are not made at all, and all of them
// once passed.
class AfterFirstFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QObject *repeater READ repeater WRITE setRepeater NOTIFY repeaterChanged)
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(int firstRows READ firstRows NOTIFY firstRowsChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY passedChanged)
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit AfterFirstFrame(QObject *parent = nullptr);

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QObject *repeater() const { return m_repeater; }
    void setRepeater(QObject *repeater);
    // A list model, taken as a view's model is, so that any model type binds.
    QVariant model() const { return QVariant::fromValue<QObject *>(m_model); }
    void setModel(const QVariant &model);
    QAbstractItemModel *rows() { return &m_rows; }
    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);
    int firstRows() const { return m_firstRows; }
    bool passed() const { return m_passed; }
    bool settled() const { return m_settled; }

    // Rows of at least `rowHeight` that can show at once in `room`, one cut
    // at each edge included; all of them when either is unknown.
    static int rowsIn(qreal room, qreal rowHeight);
    // The longest wait for a window that is not shown.
    static constexpr int latestMs = 1000;

Q_SIGNALS:
    void itemChanged();
    void repeaterChanged();
    void modelChanged();
    void rowHeightChanged();
    void firstRowsChanged();
    void passedChanged();
    void settledChanged();

private:
    friend class FirstRowsProbe;
    void watch(QQuickWindow *window);
    void measure();
    qreal room() const;
    Q_SLOT void probe();
    void fill();
    void pass();
    void settle();
    void hand();

    QPointer<QQuickItem> m_item;
    QPointer<QObject> m_repeater;
    QPointer<QAbstractItemModel> m_model;
    FirstRowsModel m_rows;
    // Polished with the window's items; there the rows are counted (fill).
    QPointer<QQuickItem> m_probe;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_itemWindow;
    QTimer m_latest;
    qreal m_rowHeight = 0;
    int m_firstRows = 0;
    bool m_passed = false;
    bool m_settled = false;
};
