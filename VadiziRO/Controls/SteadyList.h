#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ListSteadiness;
class QQuickItem;
class QQuickWindow;

// Tells the tap guard when a list moves under the pointer. Mark the list with
// `SteadyList.name: "today"` (and `SteadyList.context`, a number the screen
// bumps together with a change it makes to the list itself) and each row with
// `SteadyList.rowId: draftId`. Once per frame the list measures its rows on
// screen relative to itself, adds its own size under "content", and reports
// the layout to the window's tap guard once it differs from the last report
// by more than the guard's tolerance (so slow animations add up); the window
// starts settling when rows moved. Showing and hiding the list are reported too; a
// hidden list keeps reporting, and the guard never counts its changes.
class SteadyList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(SteadyList)
    QML_UNCREATABLE("SteadyList is an attached property.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString rowId READ rowId WRITE setRowId NOTIFY rowIdChanged)

public:
    explicit SteadyList(QObject *attachee);
    ~SteadyList() override;
    static SteadyList *qmlAttachedProperties(QObject *object);

    // The reserved row id of the list's own size.
    static inline const QString contentId = QStringLiteral("content");

    QString name() const { return m_name; }
    void setName(const QString &name);
    int context() const { return m_context; }
    void setContext(int context);
    QString rowId() const { return m_rowId; }
    void setRowId(const QString &id);

    QUuid view() const { return m_view; }
    // Row frames relative to the list, with "content": every row within the list's bounds.
    QHash<QString, QRectF> measure() const;
    // The rows the window shows of the list (not cut away by a clipping
    // ancestor or the window's edges), "content" the part of the list shown.
    QHash<QString, QRectF> shown() const;
    // Measures now and reports a changed layout (the frame hook does this each frame).
    void check();

Q_SIGNALS:
    void nameChanged();
    void contextChanged();
    void rowIdChanged();

private:
    QQuickItem *item() const;
    // What the window can show around the list, in the list's coordinates.
    QRectF viewport() const;
    // The part of the list the window can show, in the list's coordinates.
    QRectF shownArea() const;
    // Whether a row in sight, before or now, moved, came or went since the last report.
    bool movedInSight(const QHash<QString, QRectF> &rows, const QRectF &area) const;
    // As a list
    void setUpList();
    void updateShown();
    void setWindow(QQuickWindow *window);
    void schedule();
    void addRow(SteadyList *row);
    void removeRow(SteadyList *row);
    // As a row
    void findList();
    void rowMoved();

    QString m_name;
    int m_context = 0;
    QString m_rowId;
    const QUuid m_view = QUuid::createUuid();
    QPointer<ListSteadiness> m_steadiness;
    QPointer<QQuickWindow> m_window;
    QList<QPointer<SteadyList>> m_rows;
    std::optional<QHash<QString, QRectF>> m_reported;
    bool m_shown = false;
    bool m_queued = false;
    bool m_listSetUp = false;
    bool m_rowSetUp = false;
    QPointer<SteadyList> m_list;
};
