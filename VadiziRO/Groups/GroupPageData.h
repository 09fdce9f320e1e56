#pragma once
#include "groups/GroupPageState.h"

#include <QtQml/qqmlregistration.h>

// A group page's state as QML makes it: over the process's one AppModel.
class GroupPageData : public GroupPageState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GroupPageData(QObject *parent = nullptr);

    // Back to the home screen (the failure card's "Back to Home", after leaving).
    Q_INVOKABLE void goHome();
};
