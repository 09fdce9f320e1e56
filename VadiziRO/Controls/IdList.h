#pragma once
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What a view asks of a list of ids the core gives it (which drafts ask why,
// which devices sign out, which goals are open), answered here in C++ and
// typed, where the lint can follow it. A binding that passes the list follows
// the list's changes.
class IdList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool has(const QStringList &ids, const QString &id) const { return ids.contains(id); }
    // The ids of `ids` that are also in `kept`, in the order of `ids`.
    Q_INVOKABLE QStringList among(const QStringList &ids, const QStringList &kept) const
    {
        QStringList found;
        for (const QString &id : ids)
            if (kept.contains(id))
                found.append(id);
        return found;
    }
};
