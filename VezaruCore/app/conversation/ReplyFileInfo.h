#pragma once
#include <QObject>
#include <QString>

// What the card of one reply file shows besides the file's name and kind.
struct ReplyFileInfo
{
    Q_GADGET
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(bool busy MEMBER busy)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(bool available MEMBER available)
    Q_PROPERTY(bool local MEMBER local)
    Q_PROPERTY(QString picture MEMBER picture)
    Q_PROPERTY(bool opens MEMBER opens)
    Q_PROPERTY(QString spoken MEMBER spoken)

public:
    QString status; // "Getting the file...", its size, "On this device", ...
    bool busy = false; // being fetched
    QString note; // why the last fetch or save failed
    bool available = false; // the service named it so the app can fetch it
    bool local = false; // a copy is on this computer
    QString picture; // the local copy's address when it is a picture to draw
    bool opens = false; // Open hands the copy to the desktop (else it shows its folder)
    QString spoken; // the card as assistive technologies read it: whose file and its name

    bool operator==(const ReplyFileInfo &) const = default;
};
