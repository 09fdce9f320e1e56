/*
 * Turns menu and tray choices into AppModel state and window calls. goItems() lists each target as
 * a kind and an id, and go() takes that pair back and picks the matching command, so a new kind
 * has to be added in both. The commands that go to a place check canGo() first, while
 * openFromPanel() asks only for a session. The changed signal follows the model's session, lock,
 * layout, group and crew signals. How the window opens and how the app quits are process-wide
 * hooks, with a Qt fallback when unset.
 */
#include "Shell/ShellCommands.h"

#include "app/root/AppModel.h"
#include "app/nav/WindowSection.h"
#include "app/nav/WindowPlaces.h"
#include "groups/GroupsModel.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QKeySequence>
#include <QWindow>

namespace {
// The function static is built on first use, so the hook can be set before a ShellCommands exists;
// until it is set it stays empty.
std::function<void()> &windowOpener()
{
    static std::function<void()> opener;
    return opener;
}

std::function<void()> &quitter()
{
    static std::function<void()> action;
    return action;
}

} // namespace

ShellCommands::ShellCommands(QObject *parent) : ShellCommands(AppModel::shared(), parent)
{ }

ShellCommands::ShellCommands(AppModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    if (!m_model)
        return;
    for (auto signal : {&AppModel::sessionChanged, &AppModel::lockedChanged, &AppModel::homeAvailableChanged})
        connect(m_model, signal, this, &ShellCommands::changed);
    connect(m_model->groups(), &GroupsModel::groupsChanged, this, &ShellCommands::changed);
    connect(m_model, &AppModel::storesChanged, this, [this] {
        watchCrew();
        Q_EMIT changed();
    });
    watchCrew();
}

// Moves the crew subscription to the current store. storesChanged may bring a different store or
// none, so the old connection goes first; without that, a store that stayed the same would be
// connected twice and emit changed twice for each value.
void ShellCommands::watchCrew()
{
    disconnect(m_crewWatch);
    if (m_model && m_model->crew())
        m_crewWatch = connect(m_model->crew(), &ResourceStoreBase::valueChanged, this, &ShellCommands::changed);
}

bool ShellCommands::canGo() const
{
    return m_model && m_model->signedIn() && !m_model->locked();
}

// Unlike canGo(), this stays true while the app is locked.
bool ShellCommands::canRefresh() const
{
    return m_model && m_model->signedIn();
}

bool ShellCommands::homeLayout() const
{
    return m_model && m_model->homeAvailable();
}

namespace {
GoMenuItem goItem(const QString &title, const QString &key, const QString &kind, const QString &id = {})
{
    return {title, key, kind, id};
}
} // namespace

QList<GoMenuItem> ShellCommands::goItems() const
{
    QList<GoMenuItem> items;
    // The groups, which a narrow window has no sidebar to list; no keys of their own.
    const auto addGroups = [&] {
        if (!m_model)
            return;
        for (const TeamGroup &group : m_model->groups()->groups())
            items.append(goItem(group.name, QString(), QStringLiteral("group"), group.id));
    };
    if (!homeLayout()) {
        for (const WindowSection section : WindowSections::all())
            items.append(goItem(WindowSections::title(section), QString(WindowSections::key(section)),
                                QStringLiteral("section"), WindowSections::rawValue(section)));
        // Sections are listed even when signed out, though choosing one then does nothing, as
        // goSection() checks canGo(). Groups are added only with a session.
        if (m_model && m_model->signedIn())
            addGroups();
        return items;
    }
    items.append(goItem(QStringLiteral("Home"), QString(WindowPlaces::homeKey), QStringLiteral("home")));
    // homeLayout() returned true above, so m_model is not null here. The crew store or its value
    // may still be absent, and then no goals are listed.
    if (m_model->crew() && m_model->crew()->value()) {
        for (const WindowGoalKey &key : WindowPlaces::goalKeys(m_model->crew()->value()->goals))
            items.append(goItem(key.title, QString(key.key), QStringLiteral("goal"), key.goalId));
    }
    addGroups();
    items.append(goItem(chiefTitle(), QString(WindowPlaces::chiefKey).toUpper(), QStringLiteral("chief")));
    items.append(goItem(QStringLiteral("Wins"), QString(), QStringLiteral("wins")));
    return items;
}

// Once there is a crew value its name wins, even when empty; the session's name is used only while
// there is none. A name of "Mira" gives "Talk to Mira", an empty one plain "Talk".
QString ShellCommands::chiefTitle() const
{
    QString name;
    if (m_model && m_model->crew() && m_model->crew()->value())
        name = m_model->crew()->value()->owner.cos;
    else if (m_model && m_model->session())
        name = m_model->session()->assistantName;
    return name.isEmpty() ? QStringLiteral("Talk") : QStringLiteral("Talk to ") + name;
}

// An unknown kind falls through and does nothing. The id matters only for goal, group and section.
void ShellCommands::go(const QString &kind, const QString &id)
{
    if (kind == QLatin1String("home"))
        goHome();
    else if (kind == QLatin1String("goal"))
        goGoal(id);
    else if (kind == QLatin1String("chief"))
        goChief();
    else if (kind == QLatin1String("group"))
        goGroup(id);
    else if (kind == QLatin1String("wins"))
        openWins();
    else if (kind == QLatin1String("section"))
        goSection(id);
}

void ShellCommands::openSettings()
{
    if (!canGo())
        return;
    goSection(QStringLiteral("account"));
}

void ShellCommands::refresh()
{
    if (canRefresh())
        m_model->manualRefresh();
}

namespace {
// Hides the account view and sets the route before the window opens, so the window comes up on the
// new place.
void goTo(AppModel &model, const WindowPlace &place)
{
    model.setShowAccount(false);
    model.setRoute(WindowPlaces::path(place));
    ShellCommands::openMainWindow();
}
} // namespace

void ShellCommands::goHome()
{
    if (canGo())
        goTo(*m_model, WindowPlace::home());
}

void ShellCommands::goGoal(const QString &goalId)
{
    if (canGo())
        goTo(*m_model, WindowPlace::goal(goalId));
}

void ShellCommands::goGroup(const QString &groupId)
{
    if (!canGo() || groupId.isEmpty())
        return;
    if (homeLayout()) {
        goTo(*m_model, WindowPlace::group(groupId));
        return;
    }
    // The tab layout shows a group over the section, as its sidebar does.
    m_model->setShowAccount(false);
    m_model->setLegacyGroupOpen(groupId);
    openMainWindow();
}

void ShellCommands::goChief()
{
    if (canGo())
        goTo(*m_model, WindowPlace::chief());
}

// Wins is shown as a sheet, so the route is left as it is.
void ShellCommands::openWins()
{
    if (!canGo())
        return;
    m_model->setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
    openMainWindow();
}

// A section the way the sidebars and the section keys choose it: one path.
bool ShellCommands::showSection(const QString &section)
{
    const auto chosen = WindowSections::fromRaw(section);
    if (!chosen)
        return false;
    m_model->chooseSection(*chosen);
    return true;
}

void ShellCommands::goSection(const QString &section)
{
    if (canGo() && showSection(section))
        openMainWindow();
}

// Asks for a session but not for an unlocked app, and opens the window even when no section was
// chosen.
void ShellCommands::openFromPanel(const QString &section)
{
    // Without a session the section is left alone.
    if (!section.isEmpty() && m_model && m_model->signedIn())
        showSection(section);
    Q_EMIT panelDismissRequested();
    openMainWindow();
}

void ShellCommands::quit()
{
    Q_EMIT panelDismissRequested();
    if (quitter())
        quitter()();
    else
        QCoreApplication::quit();
}

void ShellCommands::setWindowOpener(std::function<void()> opener)
{
    windowOpener() = std::move(opener);
}

void ShellCommands::setQuitter(std::function<void()> action)
{
    quitter() = std::move(action);
}

QWindow *ShellCommands::mainWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows)
        if (window->objectName() == QLatin1String("mainWindow")) {
            // Handed to QML without a parent: the script engine must never collect it.
            QJSEngine::setObjectOwnership(window, QJSEngine::CppOwnership);
            return window;
        }
    return nullptr;
}

// Calls by name through the meta-object, so the item needs no common base class: "undo" becomes
// the signature "undo()", which indexOfMethod must find before the call is made. The check on
// action keeps other methods from being invoked by name.
void ShellCommands::editFocused(QObject *item, const QString &action)
{
    if (!item || (action != u"undo" && action != u"redo"))
        return;
    const QByteArray name = action.toLatin1();
    if (item->metaObject()->indexOfMethod(QByteArray(name + "()").constData()) >= 0)
        QMetaObject::invokeMethod(item, name.constData());
}

void ShellCommands::openMainWindow()
{
    if (windowOpener()) {
        windowOpener()();
        return;
    }
    QWindow *window = mainWindow();
    if (!window)
        return;
    if (window->visibility() == QWindow::Hidden) {
        // A closed window gave its place on the screen up with its native
        // window; asked for again, it opens where the person left it, not
        // wherever the desktop puts a new one.
        const QPoint place = window->position();
        window->setPosition(place);
        window->showNormal();
    } else if (window->visibility() == QWindow::Minimized) {
        window->showNormal();
    }
    window->raise();
    window->requestActivate();
}

// The order of the tests matters: a string also reports that it can convert to int, so it has to
// come before the number branch. "Ctrl+R" is parsed as a sequence, a number such as
// ShellKeys::Undo is looked up as a standard key, and a type that fits no branch leaves the
// sequence empty, which gives an empty text.
QString ShellCommands::shortcutText(const QVariant &shortcut)
{
    QKeySequence sequence;
    if (shortcut.typeId() == QMetaType::QKeySequence)
        sequence = shortcut.value<QKeySequence>();
    else if (shortcut.typeId() == QMetaType::QString)
        sequence = QKeySequence(shortcut.toString());
    else if (shortcut.canConvert<int>())
        sequence = QKeySequence(QKeySequence::StandardKey(shortcut.toInt()));
    return sequence.toString(QKeySequence::NativeText);
}
