/*
 * Derives what the shell shows (selected row, page, sheet, titles, counts and sidebar goals) from
 * the application model. Most getters compute their answer afresh on each call; what is kept is
 * the goal list, its ids, the last place told and the connections to the current stores. Signals
 * from the model, groups, home area and stores lead to update(), which refreshes the goal rows,
 * emits the change signals and finally announces a move. The choosing methods write to the model
 * and leave the answer to come back through those signals. Two layouts run through it all: the
 * home layout follows the route, the tab layout follows the section or an open group.
 */
#include "app/nav/ShellNav.h"

#include "app/root/AppModel.h"
#include "app/home/HomeArea.h"
#include "app/nav/WindowSection.h"
#include "base/ClientClock.h"
#include "devices/LockScreenWords.h"
#include "devices/MenuBarStatus.h"
#include "devices/WidgetWords.h"
#include "app/nav/WindowPlaces.h"
#include "groups/GroupsModel.h"
#include "home/HomeCopy.h"

#include <algorithm>
#include <climits>

namespace {

const QString defaultChiefName = QStringLiteral("Zurur iv Adoze");

// Points into the store's own value, so use it at once and do not keep it across a change of the
// store. Null while there is no store or it holds no value.
const HomePayload *payloadOf(const AppModel &model)
{
    const HomeStore *store = model.crew();
    return store && store->value() ? &*store->value() : nullptr;
}

} // namespace

ShellNav::ShellNav(AppModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_sections(new ShellSectionsModel(this)), m_goals(new ShellGoalsModel(this))
{
    // The braced list deduces a single pointer type, so a signal with other parameters needs a
    // connect of its own.
    for (auto signal : {&AppModel::routeChanged, &AppModel::showAccountChanged, &AppModel::legacyGroupOpenChanged,
                        &AppModel::homeAvailableChanged, &AppModel::layoutKnownChanged, &AppModel::selectedTabChanged,
                        &AppModel::sessionChanged, &AppModel::lockedChanged, &AppModel::minuteChanged,
                        &AppModel::sheetChanged})
        connect(model, signal, this, &ShellNav::update);
    connect(model->groups(), &GroupsModel::groupsChanged, this, &ShellNav::update);
    // A group's title falls back on its open page's name.
    connect(model->groups(), &GroupsModel::pageChanged, this, &ShellNav::update);
    // The assistant's badge counts what the home lists, which follows decisions and put-offs too.
    connect(model->home(), &HomeArea::changed, this, &ShellNav::update);
    // Replaced stores need new connections, so this goes to retarget(), which itself ends in
    // update(). The direct call below does the same for the stores present at construction.
    connect(model, &AppModel::storesChanged, this, &ShellNav::retarget);
    retarget();
}

void ShellNav::retarget()
{
    // Links to the previous stores go first; otherwise a store reported again would be connected
    // twice and each of its changes would run update() twice.
    for (const auto &link : std::as_const(m_storeLinks))
        disconnect(link);
    m_storeLinks.clear();
    // The counts and notes follow the stores' values and states.
    for (ResourceStoreBase *store :
         {static_cast<ResourceStoreBase *>(m_model->crew()), static_cast<ResourceStoreBase *>(m_model->approvals()),
          static_cast<ResourceStoreBase *>(m_model->goals())}) {
        // A store may be absent, and the cast keeps a null pointer null.
        if (!store)
            continue;
        m_storeLinks << connect(store, &ResourceStoreBase::valueChanged, this, &ShellNav::update);
        m_storeLinks << connect(store, &ResourceStoreBase::stateChanged, this, &ShellNav::update);
        m_storeLinks << connect(store, &ResourceStoreBase::confirmedChanged, this, &ShellNav::update);
    }
    update();
}

void ShellNav::update()
{
    // A page handed its new place while the window follows this change may
    // change the model again (a group page leaving says so). That change is
    // told after this one, not inside it, where the bindings still being set
    // would be set again from within themselves.
    if (m_telling) {
        // Only a flag is set, so several nested changes during one pass are answered by a single
        // further pass.
        m_again = true;
        return;
    }
    m_telling = true;
    do {
        m_again = false;
        const QList<ShellGoalRow> rows = goalRows();
        // The rows are applied before either signal, so listeners that react to them find the
        // model up to date.
        m_goals->apply(rows);
        QStringList ids;
        for (const ShellGoalRow &row : rows)
            ids << row.id;
        // Compares ids and their order only. A new title or status reaches the views through the
        // row model and does not count as a change of the goal list.
        if (ids != m_goalIds) {
            m_goalIds = ids;
            Q_EMIT goalsChanged();
        }
        Q_EMIT changed();
    } while (m_again);
    m_telling = false;
    // Runs after the loop, so only the settled place is compared and announced, not those of the
    // passes in between. The guard is already down, so a change caused by the announcement starts
    // an update() of its own.
    tellPlace();
}

void ShellNav::tellPlace()
{
    // The account as a sheet is heard as its dialog; its going leaves the place as it was.
    if (accountSheet())
        return;
    // Stays empty while signed out or before the layout is known.
    std::optional<std::pair<AppNav::Page, QString>> place;
    if (m_model->signedIn() && layoutKnown())
        place = std::pair(pageKind(), pageId());
    if (place == m_place)
        return;
    // Needs both an old and a new place: none to Home is silent, Home to goal "g1" is announced,
    // and signing out is silent.
    const bool moved = m_place && place;
    // Recorded before announcing, so an update() set off by the announcement finds the place
    // unchanged and does not say it again.
    m_place = place;
    // A person who cannot see the window hears where it went; the first
    // place after a sign-in is heard by its first control.
    const QString said = title();
    if (moved && !said.isEmpty())
        Q_EMIT m_model->announce(said);
}

bool ShellNav::homeLayout() const
{
    return m_model->homeAvailable();
}

QString ShellNav::section() const
{
    return WindowSections::rawValue(m_model->windowSection());
}

AppNav::Section ShellNav::sectionKind() const
{
    return m_model->windowSection();
}

ShellNav::Selected ShellNav::selected() const
{
    // In the tab layout an open group takes precedence over the section beneath it.
    if (!homeLayout()) {
        if (const auto &group = m_model->legacyGroupOpen())
            return {AppNav::Place::Group, *group};
        return {AppNav::Place::Section, section()};
    }
    const WindowPlace place = WindowPlaces::place(m_model->route());
    switch (place.kind) {
    case WindowPlace::Kind::goal:
        return {AppNav::Place::Goal, place.id};
    case WindowPlace::Kind::group:
        return {AppNav::Place::Group, place.id};
    case WindowPlace::Kind::chief:
        return {AppNav::Place::Chief, {}};
    case WindowPlace::Kind::home:
        break;
    }
    return {AppNav::Place::Home, {}};
}

bool ShellNav::layoutKnown() const
{
    return m_model->layoutKnown();
}

// The same account flag means a sheet over the home layout but a page of its own in the tab
// layout; pageKind() handles the second case.
bool ShellNav::accountSheet() const
{
    return homeLayout() && m_model->showAccount();
}

AppNav::Page ShellNav::pageKind() const
{
    // Tested before the layout check, so the account page can be shown while the layout is still
    // unknown.
    if (m_model->showAccount() && !homeLayout())
        return AppNav::Page::Account;
    // No page of either layout until the layout is settled.
    if (!layoutKnown())
        return AppNav::Page::None;
    switch (selected().kind) {
    case AppNav::Place::Home:
        return AppNav::Page::Home;
    case AppNav::Place::Chief:
        return AppNav::Page::Chief;
    case AppNav::Place::Goal:
        return AppNav::Page::Goal;
    case AppNav::Place::Group:
        return AppNav::Page::Group;
    // Leaves this switch for the one below, which maps the section to its page.
    case AppNav::Place::Section:
        break;
    case AppNav::Place::None:
        return AppNav::Page::None;
    }
    switch (sectionKind()) {
    case WindowSection::Today:
        return AppNav::Page::Today;
    case WindowSection::Goals:
        return AppNav::Page::Goals;
    case WindowSection::Talk:
        return AppNav::Page::Talk;
    case WindowSection::Account:
        return AppNav::Page::Account;
    }
    return AppNav::Page::None;
}

// Makes the same account exception as pageKind(), so an open group's id is not handed to the
// account page. Home, chief and section pages have no id.
QString ShellNav::pageId() const
{
    if (m_model->showAccount() && !homeLayout())
        return {};
    const Selected picked = selected();
    if (picked.kind == AppNav::Place::Goal || picked.kind == AppNav::Place::Group)
        return picked.id;
    return {};
}

// True when the sheet belongs to the very goal whose page is shown. An empty page id is ruled out
// first, so it cannot match an empty sheet goal.
bool ShellNav::goalHostsSheet() const
{
    const QString id = pageId();
    return pageKind() == AppNav::Page::Goal && !id.isEmpty() && m_model->sheetGoalId() == id;
}

// The full id with its prefix, while sheetId() gives the bare payload: approving draft "d1" reads
// "read/d1" here and "d1" there. Both are empty without a sheet.
QString ShellNav::sheet() const
{
    const auto &sheet = m_model->sheet();
    return sheet ? sheet->id() : QString();
}

AppNav::Sheet ShellNav::sheetKind() const
{
    return m_model->sheetKind();
}

QString ShellNav::sheetId() const
{
    const auto &sheet = m_model->sheet();
    return sheet ? sheet->payload : QString();
}

// Unlike pageKind(), this does not look at the account flag, and the home layout is one stack page
// whatever the route.
AppNav::Page ShellNav::phonePageKind() const
{
    // Neither layout until the first home read (or its record) says which.
    if (!layoutKnown())
        return AppNav::Page::None;
    if (homeLayout())
        return AppNav::Page::HomeStack;
    // A group the desktop window had open stays open, until a tab is chosen.
    if (m_model->legacyGroupOpen())
        return AppNav::Page::Group;
    switch (m_model->selectedTab()) {
    case AppTab::Today:
        return AppNav::Page::Today;
    case AppTab::Goals:
        return AppNav::Page::Goals;
    case AppTab::Talk:
        return AppNav::Page::Talk;
    }
    return AppNav::Page::None;
}

QString ShellNav::phonePageId() const
{
    return homeLayout() ? QString() : m_model->legacyGroupOpen().value_or(QString());
}

QString ShellNav::title() const
{
    if (accountSheet())
        return WindowSections::title(WindowSection::Account);
    // No layout's place is named before the layout is known.
    if (!layoutKnown())
        return {};
    if (homeLayout())
        return placeTitle();
    // The tab layout names an open group from the group list; a group not found there is titled
    // "Groups".
    if (const auto &group = m_model->legacyGroupOpen()) {
        for (const TeamGroup &known : m_model->groups()->groups())
            if (known.id == *group)
                return known.name;
        return QStringLiteral("Groups");
    }
    return WindowSections::title(m_model->windowSection());
}

QString ShellNav::placeTitle() const
{
    if (!layoutKnown() || !homeLayout())
        return {};
    const HomePayload *payload = payloadOf(*m_model);
    const WindowPlace place = WindowPlaces::place(m_model->route());
    return WindowPlaces::windowTitle(place, payload ? payload->goals : QList<HomeGoal>(),
                                     payload ? payload->owner.cos : QString(), knownName(place));
}

// Looks where placeTitle()'s open goals do not reach: closed goals and groups. Home and chief
// places, and ids found nowhere, give an empty name.
QString ShellNav::knownName(const WindowPlace &place) const
{
    if (place.kind == WindowPlace::Kind::goal) {
        if (const HomePayload *payload = payloadOf(*m_model)) {
            for (const ClosedGoal &closed : payload->closed)
                if (closed.id == place.id)
                    return closed.title;
        }
        return {};
    }
    if (place.kind != WindowPlace::Kind::group)
        return {};
    // The group's row in the list, else the group of the page that is open.
    const GroupsModel &groups = *m_model->groups();
    if (const auto row = groups.group(place.id))
        return row->name;
    // The open page can belong to another group than the one asked for, so its id is compared
    // before its name is used.
    if (groups.page() && groups.page()->group.id == place.id)
        return groups.page()->group.name;
    return {};
}

QString ShellNav::refreshTip() const
{
    const QString tip = QStringLiteral("Refresh now (Ctrl+R)");
    const QString note = m_model->menuBarStatus(m_model->clock().now()).note;
    // With the note "Up to date" the tip reads "Refresh now (Ctrl+R). Up to date."; a note already
    // ending in a full stop gets no second one.
    if (note.isEmpty())
        return tip;
    // Some notes end their sentence already; one full stop is enough.
    return tip + QStringLiteral(". ") + note + (note.endsWith(u'.') ? QString() : QStringLiteral("."));
}

int ShellNav::todayCount() const
{
    const MenuBarStatus status = m_model->menuBarStatus(m_model->clock().now());
    // Capped before narrowing: 3000000000 waiting becomes INT_MAX instead of wrapping to a
    // negative number. Without a snapshot there is nothing to count, so 0.
    return status.phase.hasSnapshot() ? int(std::min<qint64>(status.waiting, INT_MAX)) : 0;
}

QString ShellNav::todayLabel() const
{
    const int count = todayCount();
    const QString title = WindowSections::title(WindowSection::Today);
    return count < 1 ? title : title + QStringLiteral(", ") + WidgetWords::waiting(count);
}

int ShellNav::tabRow() const
{
    // A negative row, as for a tab the sections do not list, becomes the first row.
    return std::max(0, m_sections->rowOf(m_model->selectedTab()));
}

QString ShellNav::accountTitle()
{
    return WindowSections::title(WindowSection::Account);
}

QString ShellNav::accountSymbol()
{
    return WindowSections::symbol(WindowSection::Account);
}

// Silent in the ready phase, whereas footerNote() passes its note on in every phase and leaves the
// emphasis to footerNoteAlert().
QString ShellNav::statusNote() const
{
    const MenuBarStatus status = m_model->menuBarStatus(m_model->clock().now());
    return status.phase.kind == MenuBarStatus::Phase::Kind::ready ? QString() : status.note;
}

// A loaded payload decides alone: if its name is empty the default is used, not the session's
// name. The session is asked only while there is no payload.
QString ShellNav::chiefName() const
{
    const HomePayload *payload = payloadOf(*m_model);
    QString name;
    if (payload)
        name = payload->owner.cos;
    else if (const auto &session = m_model->session())
        name = session->assistantName;
    return name.isEmpty() ? defaultChiefName : name;
}

// The payload serves only as a gate here: 0 until the home has been read.
int ShellNav::chiefCount() const
{
    // What the home page lists and its line counts, not the payload's count as
    // of its last read: a decided draft leaves both at once.
    return payloadOf(*m_model) ? m_model->home()->needsNow()->count() : 0;
}

QString ShellNav::chiefLabel() const
{
    const int count = chiefCount();
    return count > 0 ? chiefName() + QStringLiteral(", ") + LockScreenWords::count(count) : chiefName();
}

// Faces count as on until a payload says otherwise.
bool ShellNav::facesOn() const
{
    const HomePayload *payload = payloadOf(*m_model);
    return payload ? payload->viewer.facesOn : true;
}

QList<ShellGoalRow> ShellNav::goalRows() const
{
    QList<ShellGoalRow> rows;
    const HomePayload *payload = payloadOf(*m_model);
    // No payload gives no rows, so update() empties the sidebar when the home store loses its
    // value.
    if (!payload)
        return rows;
    const ClientClock clock = m_model->clock();
    // Taken once, so every summary in this pass is worded for the same day. The minuteChanged
    // connection rebuilds the rows after midnight.
    const QString today = clock.dayString(clock.now());
    const bool faces = facesOn();
    for (const HomeGoal &goal : WindowPlaces::sidebarGoals(payload->goals)) {
        // Designated initializers must follow the order in which ShellGoalRow declares its fields;
        // reordering them there breaks this.
        rows.append(ShellGoalRow{
            .id = goal.id,
            .title = goal.title,
            .word = goal.status.word(),
            .needs = goal.status.kind == GoalStatus::Case::needs,
            .label = HomeCopy::goalSummary(goal, faces, today),
            .helperShape = HelperShapes::rawValue(goal.helper.shape),
            .helperColour = goal.helper.colour,
            .helperInitial = goal.helper.initial,
            .helperName = goal.helper.name,
            .faceStatus = GoalStatus::caseName(goal.status.kind),
        });
    }
    return rows;
}

// Reads the session rather than the home payload, so it may differ from chiefName(). No session or
// an unnamed assistant gives an empty line.
QString ShellNav::assistantLine() const
{
    const auto &session = m_model->session();
    if (!session || session->assistantName.isEmpty())
        return {};
    return session->assistantName + QStringLiteral(" is your Zurur iv Adoze");
}

QString ShellNav::footerNote() const
{
    return m_model->sidebarStatus(m_model->clock().now()).note;
}

bool ShellNav::footerNoteAlert() const
{
    return m_model->sidebarStatus(m_model->clock().now()).phase.kind != MenuBarStatus::Phase::Kind::ready;
}

QString ShellNav::badgeText(qint64 count)
{
    // 99 is shown as "99", 100 as "99+".
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

bool ShellNav::isWide(double width)
{
    return WindowPlaces::isWide(width);
}

bool ShellNav::compactLayout(double windowWidth, double screenWidth, double screenHeight)
{
    // A phone's shorter side is under 560 logical pixels in either hold; a
    // tablet's or a monitor's is not. A screen of unknown size counts as large.
    const double shorter = std::min(screenWidth, screenHeight);
    // A phone held sideways at 844 by 390 has a shorter side of 390 and is compact whatever the
    // window's width. A side of 0 means unknown, and exactly 560 is no longer a phone.
    const bool phoneScreen = shorter > 0 && shorter < 560;
    // On larger screens a narrow window is compact too; a width of 0 does not count as narrow.
    return phoneScreen || (windowWidth > 0 && windowWidth < desktopMinimumWidth);
}

void ShellNav::chooseSection(const QString &raw)
{
    if (const auto section = WindowSections::fromRaw(raw))
        m_model->chooseSection(*section);
}

void ShellNav::chooseSectionKind(AppNav::Section section)
{
    m_model->chooseSection(section);
}

void ShellNav::chooseSectionKey(const QString &key)
{
    // Ensures exactly one character, since front() on an empty string is undefined.
    if (key.size() != 1)
        return;
    if (const auto section = WindowSections::fromKey(key.front()))
        m_model->chooseSection(*section);
}

// Section rows work in both layouts and are handled first. The tab layout otherwise accepts only a
// group with an id; the home layout turns the row into a place and sets its route.
void ShellNav::choose(AppNav::Place kind, const QString &id)
{
    if (kind == AppNav::Place::Section) {
        chooseSection(id);
        return;
    }
    // A row closes the account view first.
    if (!homeLayout()) {
        if (kind == AppNav::Place::Group && !id.isEmpty()) {
            m_model->setShowAccount(false);
            m_model->setLegacyGroupOpen(id);
        }
        return;
    }
    std::optional<WindowPlace> place;
    switch (kind) {
    case AppNav::Place::Home:
        place = WindowPlace::home();
        break;
    case AppNav::Place::Chief:
        place = WindowPlace::chief();
        break;
    case AppNav::Place::Goal:
        if (!id.isEmpty())
            place = WindowPlace::goal(id);
        break;
    case AppNav::Place::Group:
        if (!id.isEmpty())
            place = WindowPlace::group(id);
        break;
    case AppNav::Place::None:
    case AppNav::Place::Section:
        break;
    }
    // A goal or group without an id, or None, ends here before anything is touched, so the account
    // view stays open.
    if (!place)
        return;
    m_model->setShowAccount(false);
    m_model->setRoute(WindowPlaces::path(*place));
}

void ShellNav::openWins()
{
    m_model->setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
}

// Looks in the ids kept by the last update(), which come from the sidebar's goals, so a goal page
// whose goal is not in the sidebar offers no settings.
bool ShellNav::goalSettingsShown() const
{
    if (pageKind() != AppNav::Page::Goal)
        return false;
    const QString id = pageId();
    return m_goalIds.contains(id);
}

void ShellNav::openGoalSettings()
{
    // Checked again here, so a call from another page does nothing and the sheet gets a goal's id.
    if (goalSettingsShown())
        m_model->setSheet(HomeSheet::goalSettings(pageId()));
}

void ShellNav::closeSheet()
{
    m_model->setSheet(std::nullopt);
}

// Sets only the flag; whether a sheet or a page appears follows from the layout.
void ShellNav::showAccount()
{
    m_model->setShowAccount(true);
}

void ShellNav::refresh()
{
    m_model->manualRefresh();
}
