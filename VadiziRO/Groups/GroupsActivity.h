#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class GroupsModel;

// The groups chrome's tie to the application: the groups model's list and
// chat loops run while the application is active (its application state),
// whatever is on screen. Made with the sidebar; it reports the state at once
// and loads the list, and the tie it sets up lives as long as the groups model.
class GroupsActivity : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GroupsActivity(QObject *parent = nullptr);

    // Ties `groups` to the application's state (once per model) and reports it now.
    static void follow(GroupsModel *groups);
};
