#pragma once
#include "app/nav/AppNav.h"
#include "app/nav/ShellGoalsModel.h"
#include "app/nav/ShellSectionsModel.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <utility>

class AppModel;
struct WindowPlace;

// What the window shell and its two sidebars show and write: the section and
// the place the window shows, the page the detail pane loads, the window
// title, the sidebar rows with their counts and the status notes. Choosing a
// row only writes the model's navigation state; everything here is read back
// from the model. One `changed` signal covers it all.
class ShellNav : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool homeLayout READ homeLayout NOTIFY changed)
    // False while the first home read of a session without a record is out:
    // the window shows a loading sign in place of either layout's sidebar and page.
    Q_PROPERTY(bool layoutKnown READ layoutKnown NOTIFY changed)
    // The raw value of the section the window shows; writing it chooses it.
    Q_PROPERTY(QString section READ section WRITE chooseSection NOTIFY changed)
    Q_PROPERTY(AppNav::Section sectionKind READ sectionKind NOTIFY changed)
    // The selected sidebar row: a section or a group in the tab layout; home,
    // the assistant, a goal or a group in the home layout. The id is the
    // section's raw value, or the goal's or group's id, else empty.
    Q_PROPERTY(AppNav::Place selectionKind READ selectionKind NOTIFY changed)
    Q_PROPERTY(QString selectionId READ selectionId NOTIFY changed)
    // The page of the detail pane and its goal or group id.
    Q_PROPERTY(AppNav::Page pageKind READ pageKind NOTIFY changed)
    Q_PROPERTY(QString pageId READ pageId NOTIFY changed)
    // The detail pane's goal presents the sheet up (its add-step or settings
    // sheet), so the window's sheet host leaves it alone.
    Q_PROPERTY(bool goalHostsSheet READ goalHostsSheet NOTIFY changed)
    // The sheet up as one word ("add/<goal>", "wins", ...; empty without one),
    // which changes once for each sheet; its kind and its draft or goal id.
    Q_PROPERTY(QString sheet READ sheet NOTIFY changed)
    Q_PROPERTY(AppNav::Sheet sheetKind READ sheetKind NOTIFY changed)
    Q_PROPERTY(QString sheetId READ sheetId NOTIFY changed)
    // The phone shell's page and the group it shows, if any.
    Q_PROPERTY(AppNav::Page phonePageKind READ phonePageKind NOTIFY changed)
    Q_PROPERTY(QString phonePageId READ phonePageId NOTIFY changed)
    // The window title: the place shown, or "Account" while the account is up.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The home layout's place by its name, the account aside: the home stack's back bar.
    Q_PROPERTY(QString placeTitle READ placeTitle NOTIFY changed)
    // The home layout shows the account as a sheet over its place, not as a page.
    Q_PROPERTY(bool accountSheet READ accountSheet NOTIFY changed)
    Q_PROPERTY(QString refreshTip READ refreshTip NOTIFY changed)
    // A goal of the home payload is open: the toolbar offers its settings.
    Q_PROPERTY(bool goalSettingsShown READ goalSettingsShown NOTIFY changed)
    // Today, Goals and Talk; Account stands alone at the foot.
    Q_PROPERTY(KeyedListModel *sections READ sections CONSTANT)
    // The row of `sections` whose tab is the selected one, for the tab bar.
    Q_PROPERTY(int tabRow READ tabRow NOTIFY changed)
    Q_PROPERTY(QString accountTitle READ accountTitle CONSTANT)
    Q_PROPERTY(QString accountSymbol READ accountSymbol CONSTANT)
    // Only Today counts: what waits, while the status has data.
    Q_PROPERTY(int todayCount READ todayCount NOTIFY changed)
    Q_PROPERTY(QString todayLabel READ todayLabel NOTIFY changed)
    // The tab sidebar's note: shown only away from the ready phase.
    Q_PROPERTY(QString statusNote READ statusNote NOTIFY changed)
    // The home sidebar's rows.
    Q_PROPERTY(QString chiefName READ chiefName NOTIFY changed)
    Q_PROPERTY(int chiefCount READ chiefCount NOTIFY changed)
    Q_PROPERTY(QString chiefLabel READ chiefLabel NOTIFY changed)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)
    // The open goals, in sidebar order, changed row by row; and their ids,
    // for a goal's page that asks whether its goal is still open.
    Q_PROPERTY(KeyedListModel *goals READ goals CONSTANT)
    Q_PROPERTY(QStringList goalIds READ goalIds NOTIFY goalsChanged)
    // The footer: whose assistant this is, and the status note with its colour.
    Q_PROPERTY(QString assistantLine READ assistantLine NOTIFY changed)
    Q_PROPERTY(QString footerNote READ footerNote NOTIFY changed)
    Q_PROPERTY(bool footerNoteAlert READ footerNoteAlert NOTIFY changed)

public:
    explicit ShellNav(AppModel *model, QObject *parent = nullptr);

    bool homeLayout() const;
    bool layoutKnown() const;
    QString section() const;
    AppNav::Section sectionKind() const;
    AppNav::Place selectionKind() const { return selected().kind; }
    QString selectionId() const { return selected().id; }
    AppNav::Page pageKind() const;
    QString pageId() const;
    bool goalHostsSheet() const;
    QString sheet() const;
    AppNav::Sheet sheetKind() const;
    QString sheetId() const;
    AppNav::Page phonePageKind() const;
    QString phonePageId() const;
    QString title() const;
    QString placeTitle() const;
    bool accountSheet() const;
    QString refreshTip() const;
    bool goalSettingsShown() const;
    ShellSectionsModel *sections() const { return m_sections; }
    int tabRow() const;
    static QString accountTitle();
    static QString accountSymbol();
    int todayCount() const;
    QString todayLabel() const;
    QString statusNote() const;
    QString chiefName() const;
    int chiefCount() const;
    QString chiefLabel() const;
    bool facesOn() const;
    ShellGoalsModel *goals() const { return m_goals; }
    QStringList goalIds() const { return m_goalIds; }
    QString assistantLine() const;
    QString footerNote() const;
    bool footerNoteAlert() const;

    // A count badge: the number, or "99+" from 100 on.
    Q_INVOKABLE static QString badgeText(qint64 count);
    // At least this wide, a goal shows its summary beside its conversation.
    Q_INVOKABLE static bool isWide(double width);
    // The narrowest window the desktop shell lays out; below it, and on a
    // phone-sized screen, the window shows the phone shell.
    static constexpr double desktopMinimumWidth = 820;
    Q_INVOKABLE static bool compactLayout(double windowWidth, double screenWidth, double screenHeight);

    Q_INVOKABLE void chooseSection(const QString &raw);
    Q_INVOKABLE void chooseSectionKind(AppNav::Section section);
    // The key equivalent of a section ("1" to "4"); other keys do nothing.
    Q_INVOKABLE void chooseSectionKey(const QString &key);
    // A sidebar row by its kind and id (see `selectionKind`).
    Q_INVOKABLE void choose(AppNav::Place kind, const QString &id = {});
    Q_INVOKABLE void openWins();
    // The open goal's settings sheet; nothing without such a goal.
    Q_INVOKABLE void openGoalSettings();
    // Clears the sheet the model names (its sheet was closed).
    Q_INVOKABLE void closeSheet();
    Q_INVOKABLE void showAccount();
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();
    void goalsChanged();

private:
    struct Selected
    {
        AppNav::Place kind = AppNav::Place::None;
        QString id;
    };
    Selected selected() const;
    void retarget();
    void update();
    // Announces the page the window moved to.
    void tellPlace();
    QList<ShellGoalRow> goalRows() const;
    // A closed goal's title or a group's name, which the open goals do not give.
    QString knownName(const WindowPlace &place) const;

    QPointer<AppModel> m_model;
    QList<QMetaObject::Connection> m_storeLinks;
    ShellSectionsModel *const m_sections;
    ShellGoalsModel *const m_goals;
    QStringList m_goalIds;
    bool m_telling = false;
    bool m_again = false;
    // The page last told, its kind and id; none while none is shown.
    std::optional<std::pair<AppNav::Page, QString>> m_place;
};
