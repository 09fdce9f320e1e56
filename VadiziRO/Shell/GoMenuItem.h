#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of the Go menu: what it shows, the key it takes with Ctrl, and
// what ShellCommands::go() is told when it is chosen (`kind` and `id`).
struct GoMenuItem
{
    Q_GADGET
    QML_VALUE_TYPE(goMenuItem)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString id MEMBER id)
public:
    QString title;
    QString key;
    QString kind;
    QString id;

    bool operator==(const GoMenuItem &) const = default;
};
