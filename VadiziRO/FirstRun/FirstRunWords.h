#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The first-run steps and the browser waiting view. Their fixed words; "%1" marks where a view puts a name or count.
class FirstRunWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FirstRunWords(QObject *parent = nullptr);
};
