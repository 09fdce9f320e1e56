#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The conversation screen's fixed words; "%1" and "%2" mark where a view puts
// a name, a summary or a count.
class TalkWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TalkWords(QObject *parent = nullptr);
};
