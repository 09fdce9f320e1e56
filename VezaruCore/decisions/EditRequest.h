#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>

// A draft waiting to be opened in its editor: made by a card's Edit action or
// handed over from a watch. Every request value has its own id, so a renewed
// request for the same draft is seen as new.
struct EditRequest
{
    QUuid id;
    QString pid; // the draft
    QDateTime at; // when it was asked for (or sent)

    static EditRequest make(const QString &pid, const QDateTime &at) { return {QUuid::createUuid(), pid, at}; }
    EditRequest renewed() const { return {QUuid::createUuid(), pid, at}; }
    bool operator==(const EditRequest &) const = default;
};
