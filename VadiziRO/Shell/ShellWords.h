#pragma once
#include "Controls/WordTable.h"

#include <QtQml/qqmlregistration.h>

// The menu bar and the tray panel. Their fixed words; "%1" marks where a view puts a name or count.
class ShellWords : public WordTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShellWords(QObject *parent = nullptr);
};
