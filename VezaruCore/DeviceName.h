#pragma once
#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

// The name this computer shows to people: the pretty host name systemd's
// hostnamed keeps, else the machine's host name, else "Mac".
QCoro::Task<QString> computerName(QDBusConnection bus = QDBusConnection::systemBus());
