#pragma once
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Runs a function once the event loop turns, as the views ask when what they
// read (a list's height, a laid-out row) is only known after this turn. A
// function asked for again before then runs once, after what was asked in
// between, with the argument last given. It never runs for an owner already gone.
// (Qt.callLater does the same, but the lint cannot see it as a method.)
class Later : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Later(QObject *parent = nullptr);

    // `owner` is the item whose function it is (or whose items the function reads).
    Q_INVOKABLE void call(QObject *owner, const QJSValue &function, const QJSValue &argument = QJSValue());

private:
    struct Pending
    {
        QPointer<QObject> owner;
        QJSValue function;
        QJSValue argument;
    };
    void run();

    QList<Pending> m_pending;
    bool m_asked = false;
};
