#pragma once
#include <QQmlListProperty>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A list row that assistive technologies meet as one list item with actions
// of its own names (QML's Accessible offers only a fixed few): it reads as
// `spokenName` and offers `actionNames`; of its children only its `controls`
// (the row's own buttons, as a person finds them moving by controls) show.
// Performing an action emits `actionTriggered` with its name; the row
// forwards it to its model.
class AccessibleRow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString spokenName READ spokenName WRITE setSpokenName NOTIFY spokenNameChanged)
    Q_PROPERTY(QStringList actionNames READ actionNames WRITE setActionNames NOTIFY actionNamesChanged)
    Q_PROPERTY(QQmlListProperty<QQuickItem> controls READ controlList NOTIFY controlsChanged)

public:
    explicit AccessibleRow(QQuickItem *parent = nullptr);

    QString spokenName() const { return m_spokenName; }
    void setSpokenName(const QString &name);
    QStringList actionNames() const { return m_actionNames; }
    void setActionNames(const QStringList &names);
    const QList<QQuickItem *> &controls() const { return m_controls; }
    QQmlListProperty<QQuickItem> controlList();

    // What an assistive technology's request does; false for a name the row does not offer.
    Q_INVOKABLE bool trigger(const QString &name);

Q_SIGNALS:
    void spokenNameChanged();
    void actionNamesChanged();
    void controlsChanged();
    void actionTriggered(const QString &name);

private:
    void controlsMoved();
    static void appendControl(QQmlListProperty<QQuickItem> *list, QQuickItem *control);
    static qsizetype controlCount(QQmlListProperty<QQuickItem> *list);
    static QQuickItem *controlAt(QQmlListProperty<QQuickItem> *list, qsizetype index);
    static void clearControls(QQmlListProperty<QQuickItem> *list);

    QString m_spokenName;
    QStringList m_actionNames;
    QList<QQuickItem *> m_controls;
};
