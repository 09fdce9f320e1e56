#pragma once
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A list row that assistive technologies meet as one element with actions of
// its own names (QML's Accessible offers only a fixed few): it reads as
// `spokenName`, hides its children, and offers `actionNames`. Performing one
// emits `actionTriggered` with its name; the row forwards it to its model.
class AccessibleRow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString spokenName READ spokenName WRITE setSpokenName NOTIFY spokenNameChanged)
    Q_PROPERTY(QStringList actionNames READ actionNames WRITE setActionNames NOTIFY actionNamesChanged)

public:
    explicit AccessibleRow(QQuickItem *parent = nullptr);

    QString spokenName() const { return m_spokenName; }
    void setSpokenName(const QString &name);
    QStringList actionNames() const { return m_actionNames; }
    void setActionNames(const QStringList &names);

    // What an assistive technology's request does; false for a name the row does not offer.
    Q_INVOKABLE bool trigger(const QString &name);

Q_SIGNALS:
    void spokenNameChanged();
    void actionNamesChanged();
    void actionTriggered(const QString &name);

private:
    QString m_spokenName;
    QStringList m_actionNames;
};
