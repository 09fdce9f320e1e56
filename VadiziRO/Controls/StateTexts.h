#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The sentences of the state views (loading, failure, stale and checking
// notes) and which view a store's state picks. Times are worded with the day
// when they are not today, so days-old data never reads as a bare clock time.
class StateTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString refreshHint READ refreshHint CONSTANT)
public:
    // Which view a store's state picks; QML reads `StateTexts.Phase.Failed`.
    enum class Phase { None, Loading, Failed, Stale, Absent, Content };
    Q_ENUM(Phase)

    using QObject::QObject;

    QString tryAgain() const { return QStringLiteral("Try again"); }
    QString refreshHint() const { return QStringLiteral("Tries to refresh again"); }
    Q_INVOKABLE static QString loading(const QString &what);
    Q_INVOKABLE static QString failed(const QString &what, const QString &message);
    // Against the current time; refreshNoteAt for a given one.
    Q_INVOKABLE static QString refreshNote(const QDateTime &asOf);
    static QString refreshNoteAt(const QDateTime &asOf, const QDateTime &now);
    Q_INVOKABLE static QString checkingNote(const QDateTime &asOf);
    static QString checkingNoteAt(const QDateTime &asOf, const QDateTime &now);
    // None without a store, else the view for a store's DataState kind
    // (Content for empty and ready alike).
    Q_INVOKABLE static Phase phase(bool hasStore, int kind);
    // Starts one refresh of a resource store and does not wait for it; the
    // outcome shows through the store's state.
    Q_INVOKABLE static void retry(QObject *store);
    // The first character of a name in upper case; empty for an empty name.
    Q_INVOKABLE static QString initialLetter(const QString &name);
};
