#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The account page, its sheets and the connect-apps page. Their fixed words; "%1" marks where a view puts a name or
// count.
class AccountWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AccountWords(QObject *parent = nullptr);
};
