#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The looks of CalmButton, which views name as Buttons.Kind.Primary, ...
class Buttons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only its kinds are read.")
    // Read with the kind's name, like every other kind the views branch on.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    // Primary: the jade capsule with its shadow; secondary: the soft capsule;
    // tertiary: ink on no capsule; quiet: a smaller jade label; destructive:
    // an alert label.
    enum class Kind { Primary, Secondary, Tertiary, Quiet, Destructive };
    Q_ENUM(Kind)
};
