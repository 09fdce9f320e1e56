#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The approval card, its sheets and the draft editor. Their fixed words; "%1"
// marks where a view puts a title.
class DraftsWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DraftsWords(QObject *parent = nullptr);
};
