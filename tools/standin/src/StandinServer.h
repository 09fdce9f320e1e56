#pragma once
#include <QHttpServer>
#include <QObject>
#include <QUrl>

// The local stand-in of the hosted service (routes are added per area).
class StandinServer : public QObject
{
    Q_OBJECT
public:
    explicit StandinServer(QObject *parent = nullptr);
    // Binds 127.0.0.1 only; port 0 picks a free one. Returns the port or 0.
    quint16 listen(quint16 port = 0);
    QUrl baseUrl() const;

private:
    QHttpServer m_http;
    quint16 m_port = 0;
};
