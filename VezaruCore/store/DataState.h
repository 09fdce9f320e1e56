#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

// What a screen shows for one resource store: derived from its value, the
// last error and whether a read is running.
struct DataState
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QDateTime asOf MEMBER asOf)
public:
    enum class Kind {
        Failed, // no value and the last read failed; `message` is the error's sentence
        Stale, // a value is shown but the last read failed; `asOf` is the last success
        Loading, // no value yet, and a read runs or none has failed
        Absent, // the value says the resource does not exist yet
        Empty, // the value has nothing to show
        Ready, // the value has something to show
    };
    Q_ENUM(Kind)

    Kind kind = Kind::Loading;
    QString message;
    QDateTime asOf;

    static DataState failed(const QString &message) { return {Kind::Failed, message, {}}; }
    static DataState stale(const QDateTime &asOf) { return {Kind::Stale, {}, asOf}; }
    static DataState loading() { return {Kind::Loading, {}, {}}; }
    static DataState absent() { return {Kind::Absent, {}, {}}; }
    static DataState empty() { return {Kind::Empty, {}, {}}; }
    static DataState ready() { return {Kind::Ready, {}, {}}; }

    bool operator==(const DataState &other) const
    {
        return kind == other.kind && message == other.message && asOf == other.asOf;
    }
};

QDebug operator<<(QDebug debug, const DataState &state);
