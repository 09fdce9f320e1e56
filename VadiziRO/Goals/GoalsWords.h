#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The goal screens' fixed words (`GoalsWords.addAStep`); "%1" marks where a
// view puts a message's text.
class GoalsWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit GoalsWords(QObject *parent = nullptr);
};
