#include "StandinServer.h"

#include <QHostAddress>

StandinServer::StandinServer(QObject *parent) : QObject(parent) {}

quint16 StandinServer::listen(quint16 port)
{
    m_port = m_http.listen(QHostAddress::LocalHost, port);
    return m_port;
}

QUrl StandinServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}
