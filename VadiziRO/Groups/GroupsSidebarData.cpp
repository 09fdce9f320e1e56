/*
 * Turns the state of the groups model into the label, badge count and status line of a sidebar
 * section. Nothing is cached: the getters that depend on the model read it afresh, and the single
 * changed signal, passed on from four signals of the model, tells QML to read them again. The two
 * actions go straight to the model and do nothing without one.
 */
#include "Groups/GroupsSidebarData.h"

#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"

GroupsSidebarData::GroupsSidebarData(QObject *parent) : QObject(parent) { }

GroupsSidebarData::GroupsSidebarData(GroupsModel *model, QObject *parent) : QObject(parent)
{
    setGroups(model);
}

void GroupsSidebarData::setGroups(GroupsModel *model)
{
    if (model == m_model)
        return;
    // Drops the old model's connections to this object, so it can't go on raising changed after
    // the swap.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    Q_EMIT changed();
    if (!m_model)
        return;
    // The list deduces one pointer type, so a signal added here must have the same signature as
    // the others.
    for (auto signal : {&GroupsModel::availableChanged, &GroupsModel::groupsChanged, &GroupsModel::listStateChanged,
                        &GroupsModel::signedOutChanged})
        connect(m_model, signal, this, &GroupsSidebarData::changed);
}

bool GroupsSidebarData::shown() const
{
    return m_model && m_model->available();
}

QString GroupsSidebarData::headerLabel() const
{
    const int total = unread();
    if (total < 1)
        return GroupsCopy::title;
    return GroupsCopy::title + QStringLiteral(", ") + GroupsCopy::newMessages(total);
}

int GroupsSidebarData::unread() const
{
    const qint64 total = m_model ? m_model->totalUnread() : 0;
    // Capped before the cast: a total of 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number, which headerLabel would take for nothing unread.
    return int(qMin<qint64>(total, INT_MAX));
}

GroupsSidebarData::Status GroupsSidebarData::status() const
{
    if (!m_model)
        return Status::Quiet;
    // Signed out wins over a failed load; a list with groups says nothing.
    if (m_model->signedOut())
        return Status::SignedOut;
    if (m_model->listState().isFailed() && m_model->groups().isEmpty())
        return Status::Failed;
    if (m_model->listState().isReady() && m_model->groups().isEmpty())
        return Status::Empty;
    return Status::Quiet;
}

QString GroupsSidebarData::statusText() const
{
    switch (status()) {
    case Status::SignedOut:
        return GroupsCopy::signInAgain;
    case Status::Failed:
        // m_model needs no check here, since status() gives Failed only when there is a model.
        return m_model->listState().text;
    case Status::Empty:
        return GroupsCopy::noGroups;
    case Status::Quiet:
        break;
    }
    return {};
}

QString GroupsSidebarData::title()
{
    return GroupsCopy::title;
}

QString GroupsSidebarData::newGroup()
{
    return GroupsCopy::newGroup;
}

QString GroupsSidebarData::newGroupHint()
{
    return QStringLiteral("Makes a new group and opens it");
}

QString GroupsSidebarData::tryAgain()
{
    return GroupsCopy::tryAgain;
}

QString GroupsSidebarData::rowLabel(const QString &name, int unread)
{
    if (unread < 1)
        return name;
    return name + QStringLiteral(", ") + GroupsCopy::newMessages(unread);
}

void GroupsSidebarData::createGroup()
{
    if (m_model)
        m_model->setShowCreate(true);
}

void GroupsSidebarData::reloadList()
{
    if (m_model)
        m_model->reload();
}
