#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The learned, rules and trust pages. Their fixed words; "%1" marks where a view puts a name or count.
class LearningWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LearningWords(QObject *parent = nullptr);
};
