#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Fixed facts about the application that views show.
class AppInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    using QObject::QObject;
    QString title() const;
    QString version() const;
};
