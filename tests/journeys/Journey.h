#pragma once
#include "A11yAudit.h"
#include "AtspiClient.h"
#include "JourneyDesktop.h"
#include "StandinServer.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// A control as a screen reader finds it: by its accessible name (or words of
// it), its role when given, inside the shown container named `within`; the
// `nth` of several such in reading order (-1 for the last).
struct Find
{
    QString name;
    QString role = {};
    QString within = {};
    bool containing = false;
    int nth = 0;

    static Find button(const QString &name, const QString &within = {})
    {
        return {name, QStringLiteral("push button"), within};
    }
    static Find field(const QString &name, const QString &within = {})
    {
        return {name, QStringLiteral("text"), within};
    }
    static Find words(const QString &words, const QString &within = {}) { return {words, {}, within, true}; }
    static Find buttonWith(const QString &words, const QString &within = {})
    {
        return {words, QStringLiteral("push button"), within, true};
    }
    Find last() const
    {
        Find copy = *this;
        copy.nth = -1;
        return copy;
    }
    QString describe() const;
};

// One person's way through the real program: the released `vezaru` started on
// a private desktop (JourneyDesktop) against the in-process stand-in, found
// and pressed through the accessibility tree, typed into with real key events.
// Each step returns whether it did what it says; when not, `why()` says which
// control, what the step saw, and what the window showed.
class Journey : public QObject
{
    Q_OBJECT
public:
    explicit Journey(QObject *parent = nullptr);
    ~Journey() override;

    // The desktop (with the sound server or the tray as asked), the stand-in
    // and the accessibility bus.
    bool setUp(const JourneyDesktop::Options &options = {});
    // Starts the program as a person does, against the stand-in, and waits
    // until its window shows in the accessibility tree.
    bool launch(const QStringList &extraArguments = {});
    // Quits from the keyboard (Ctrl+Q) and waits for the program to end.
    bool quit();
    // Asks the program to end as a log-out does (SIGTERM) and waits until it has.
    bool endBySignal();
    // Waits until the program has ended (after a quit begun elsewhere), then
    // whether it ended by itself with status 0; when not, why() says how.
    bool endsCleanly(const QString &after, int ms = 60000);
    bool running() const { return m_app.state() != QProcess::NotRunning; }
    // Opens a link of the program's as the desktop does (its entry's Exec
    // line): a second copy started with the link hands it to the running
    // one and ends.
    bool openLink(const QUrl &link);
    // Whether the desktop's Secret Service holds the program's item `key`;
    // nothing when it does not answer.
    std::optional<bool> keychainHolds(const QString &key);
    qint64 pid() const { return m_app.processId(); }

    // The shown tree of the program's windows, read now.
    AtspiTree tree();
    // All of it, also what is not shown (closed menus, hidden panels).
    AtspiTree wholeTree();
    int locate(const AtspiTree &tree, const Find &find) const;

    // Waits, with a bound, until `done` holds for the shown tree.
    bool waitFor(const QString &what, const std::function<bool(const AtspiTree &)> &done, int ms = 30000);
    bool waitShows(const Find &find, int ms = 30000);
    bool waitGone(const Find &find, int ms = 30000);
    // Wheels the view a control scrolled out of until the control shows;
    // false when it is not there at all or hidden rather than scrolled away.
    bool scrollIntoView(const Find &find);
    // Runs the control's press action (its first action when it has no
    // "Press"), once it shows and is enabled.
    bool press(const Find &find, int ms = 30000);
    bool act(const Find &find, const QString &action, int ms = 30000);
    // Presses the control until `done` holds, as a person does who hears
    // "One moment" (a press held back while the screen settles) and presses
    // again; at most `ms` in all.
    bool pressUntil(const Find &find, const QString &what, const std::function<bool(const AtspiTree &)> &done,
                    int ms = 30000);
    // Moves the keyboard focus to the control and checks that it took it.
    bool focus(const Find &find, int ms = 30000);
    // Waits until the control has the keyboard (the innermost focused node).
    bool hasKeyboard(const Find &find, int ms = 30000);
    // Presses Tab until the focus lands on the control, as a keyboard user
    // does, at most `most` times.
    bool tabTo(const Find &find, int most = 30);
    // Focuses the field, selects what it holds and types `text` over it.
    bool typeInto(const Find &find, const QString &text, int ms = 30000);
    // Real key events into the window that has the keyboard.
    bool type(const QString &text);
    bool key(const QString &keys);
    // Gives the keyboard to the program's window titled `title` (its main window when empty).
    bool keyboardTo(const QString &title = {});
    // Presses the program's item in the desktop's tray, as a click or Return
    // on it does, once the program has put it there.
    bool pressTrayItem(int ms = 30000);
    // The program's item in the tray; empty while it has none.
    QString trayItem() const;
    // What the control's text interface holds (a field's text, a label's words).
    QString textOf(const Find &find);
    QRect extentsOf(const Find &find);
    // The program's main window on the screen.
    QRect windowExtents();
    // What the program's main window shows on the screen now; null when the
    // screen cannot be read.
    QImage windowPicture();
    // Resizes the main window as a person drags its edge, and waits until the
    // window has that size.
    bool resizeWindow(int width, int height);
    // Moves the main window as a person drags its title, and waits until it stands there.
    bool moveWindow(const QPoint &to);
    // Closes the main window as its close button asks (the window manager's
    // WM_DELETE_WINDOW), and waits until it no longer shows.
    bool closeWindow();

    // The program's file chooser titled `title`: Qt's own dialog, as no
    // portal answers on this desktop. Types `typed` (a whole path, or a name
    // in the folder it shows) into its name field with real keys, presses
    // Return and waits until the chooser has gone.
    bool chooseInDialog(const QString &title, const QString &typed);
    // The folder the chooser titled `title` shows, as its "Look in" box reads it.
    QString dialogFolder(const QString &title);

    // The desktop portal's file chooser, on a desktop with the portal: its
    // GTK backend's dialog, a program of its own. The shown tree of that
    // program, read now (empty while it has not started).
    AtspiTree portalTree();
    // Waits until the portal's chooser titled `title` shows and has taken
    // the keyboard, as a person's click on it gives it.
    bool waitPortalChooser(const QString &title, int ms = 60000);
    // In the portal's chooser titled `title`: with `locate`, Ctrl+L opens
    // its location field (else the name field it opens with has the keys);
    // `typed` goes over what the field holds with real keys, then Return
    // (once more if the chooser still shows the path a moment later), and
    // the step waits until the chooser has gone (see cancelPortal).
    bool chooseInPortal(const QString &title, const QString &typed, bool locate);
    // Escape in the portal's chooser titled `title`; waits until it has gone
    // and gives the keyboard to the window it stood over, as a window
    // manager does (this desktop has none).
    bool cancelPortal(const QString &title);
    // The window the portal's chooser titled `title` says it stands over
    // (its WM_TRANSIENT_FOR), and the program's main window; X ids, empty
    // when there is none.
    QString portalChooserOver(const QString &title);
    QString mainWindowId();

    // Signs in with the stand-in's seeded account through the password form
    // and waits for the signed-in window to show `lands` (the home layout's
    // "Home"); for journeys about something else.
    bool signIn(const Find &lands = {QStringLiteral("Home")});
    // A first sign-in through the browser: "Continue in your browser" from
    // the keyboard, and the page the program opened signs in the seeded
    // person `personId` and sends the browser back with a code.
    bool signInByBrowserAs(const QString &personId);
    // The sign-in page's password field.
    static Find passwordField();
    // Opens the lock as its owner does ("Unlock with your password", the
    // password typed into its prompt, Return) and waits until the lock has
    // gone and the window shows `lands`.
    bool unlock(const Find &lands);

    // Requests the stand-in saw to `path`, answered or not; and those answered 2xx.
    int sent(const QString &path, const QByteArray &method = "POST") const;
    int served(const QString &path, const QByteArray &method = "POST") const;
    // Every request the stand-in saw, one line each, for a message.
    QString requests() const;

    // The last step's failure, with what showed; for QVERIFY2.
    const char *why() const { return m_why.constData(); }
    QString appLog() const { return m_appLog; }
    // What the program's views warned of (a binding loop, an unset type), over every launch.
    QStringList viewWarnings() const;
    // Notes a failure of the caller's own check.
    bool fail(const QString &message);
    // What a waiting check saw last, for the message when the wait runs out.
    void saw(const QString &what);

    JourneyDesktop desktop;
    // The program a launch starts and a link is opened with: the build's own,
    // unless the journey names another (an installed copy).
    QString program = QStringLiteral(VEZARU_APP);
    std::unique_ptr<StandinServer> server;
    AtspiClient atspi;
    static inline const QString ownerPassword = QStringLiteral("journey-owner-pass");
    // The test PAM service the program's lock asks; set before launch().
    QString pamService = QStringLiteral("vezaru-test");
    // The program's main window and its menu bar, by their accessible names.
    static QString windowTitle();

    // Accessibility walk
    // Audits the shown tree of `screen` (A11yAudit) until it is clean, as a
    // screen settles after it opens; fails listing every fault still there.
    bool audit(const QString &screen, int ms = 8000);
    // Fails while the shown tree of `screen` holds controls that are not to
    // be seen (A11yAudit::hiddenControls), naming them.
    bool noneHidden(const QString &screen, int ms = 8000);
    // Presses the control and waits until `effect` holds: a press that
    // returns true and does nothing fails, naming the control.
    bool pressShows(const Find &find, const QString &what, const std::function<bool(const AtspiTree &)> &effect,
                    int ms = 20000);
    bool pressShows(const Find &find, const Find &shows, int ms = 20000);
    // Presses Tab round `screen` as a keyboard user does: every stop is a
    // control a screen reader sees and can name, and Tab comes back to the
    // first stop within `most` presses, never caught in a smaller round.
    // With `inside` named, every stop lies in that shown container (a sheet
    // keeps the keyboard). Tab is pressed in the main window, or, without
    // `mainWindow`, in the one that has the keyboard (a panel of its own,
    // which closes when the main window takes it). Every control of the
    // screen must be a stop but those named in `notStops`, which take no
    // keyboard by design.
    bool tabRound(const QString &screen, const Find &inside = {}, bool mainWindow = true, int most = 60,
                  const QStringList &notStops = {});
    // The stops of the last round, as a screen reader read them.
    const QStringList &lastRound() const { return m_round; }

private:
    // Waits until `faultsOf` finds nothing on `screen`; fails listing what it still finds.
    bool settlesClean(const QString &screen, const QString &awaited, const QString &faultsAre,
                      const std::function<QStringList(const AtspiTree &)> &faultsOf, int ms);
    bool failWith(const QString &message, const AtspiTree &tree);
    // Presses Tab and reads the shown tree once the focus has left `from`, or
    // after 1.5 s (a screen of one stop keeps it); the focused node, -1 when
    // none shows, or tabNotPressed.
    static constexpr int tabNotPressed = -2;
    int pressTab(const AtspiRef &from, AtspiTree &now);
    // After a whole round: every control of the round's screen was one of its stops.
    bool reachedAll(const QString &screen, const AtspiTree &tree, const QList<AtspiRef> &stops,
                    const QStringList &notStops);
    QProcessEnvironment appEnvironment() const;
    // The X id of the shown main window; empty when it does not show.
    QString mainWindowId() const;
    // The visible windows of the program (of the process `pid` when given): X id and title.
    QList<std::pair<QString, QString>> windows(qint64 pid = 0) const;
    // The portal's GTK backend: its process, and its root in the accessibility tree.
    qint64 portalPid() const;
    // The X window of the portal's chooser titled `title`; empty when it shows none.
    QString portalWindow(const QString &title) const;
    // Waits until the portal's chooser titled `title` has gone, and gives the
    // keyboard back to the window it stood over (`over`, an X id).
    bool portalChooserGone(const QString &title, const QString &over);
    // The text field of the portal's chooser that has the keyboard; -1 when none.
    static int portalField(const AtspiTree &tree, const QString &title);

    QProcess m_app;
    QString m_appLog;
    QStringList m_viewWarnings; // from earlier launches
    AtspiRef m_root;
    AtspiRef m_portalRoot;
    QByteArray m_why;
    QString m_saw;
    QStringList m_round;
};
