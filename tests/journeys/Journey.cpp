#include "Journey.h"

#include "AppModelFixture.h"
#include "PersonRoutes.h"
#include "base/Config.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

#include <pwd.h>
#include <unistd.h>

namespace {

// act prefers this action when its caller names none, and names it in the message when a control
// offers no action at all.
const QString pressAction = QStringLiteral("Press");

} // namespace

// Words a search for failure messages: the name “Approve” with role "push button" inside “Review”
// reads: push button “Approve” in “Review”. The position nth is left out, so two searches that
// differ only in it read alike.
QString Find::describe() const
{
    QString what = role.isEmpty() ? QStringLiteral("control") : role;
    what += containing ? QStringLiteral(" with “%1” in its name").arg(name) : QStringLiteral(" “%1”").arg(name);
    if (!within.isEmpty())
        what += QStringLiteral(" in “%1”").arg(within);
    return what;
}

Journey::Journey(QObject *parent) : QObject(parent)
{
    // One merged stream keeps errors and plain output in the order they were written, so
    // viewWarnings and the failure messages need to look in a single log.
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    // The signal comes only while the event loop runs, which is one reason the waits here use
    // QTest::qWait and not a plain sleep. Code that needs the very last output reads the process
    // once more itself.
    connect(&m_app, &QProcess::readyRead, this, [this] { m_appLog += QString::fromUtf8(m_app.readAll()); });
}

// Asks with SIGTERM and gives the program 30 s before it kills it. This happens in the body
// because members are destroyed after it: the program ends while its desktop and server still
// exist.
Journey::~Journey()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.terminate();
        if (!m_app.waitForFinished(30000))
            m_app.kill();
        m_app.waitForFinished(5000);
    }
}

QString Journey::windowTitle()
{
    return QStringLiteral("Vezaru");
}

// Must succeed before launch, which uses the server's address and the desktop's environment. Tools
// are looked up first, so a missing one is reported by its name and not as a desktop that failed
// to start. The first failure ends the set-up and leaves what had already started as it is.
bool Journey::setUp(const JourneyDesktop::Options &options)
{
    for (const char *tool : {"Xvfb", "xdotool", "dbus-daemon", "gnome-keyring-daemon"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return fail(QString::fromLatin1(tool) + QStringLiteral(" is missing: tools/setup.sh installs it"));
    }
    if (options.sound && QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        return fail(QStringLiteral("pulseaudio is missing: tools/setup.sh installs it"));
    // These tools and the portal's service file are asked for only when the options want a portal,
    // so other journeys run without them.
    if (options.portal) {
        for (const char *tool : {"gsettings", "import", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return fail(QString::fromLatin1(tool) + QStringLiteral(" is missing: tools/setup.sh installs it"));
        }
        if (!QFile::exists(QStringLiteral("/usr/share/dbus-1/services/org.freedesktop.portal.Desktop.service")))
            return fail(QStringLiteral("the desktop portal is missing: tools/setup.sh installs it"));
    }
    if (!desktop.start(options))
        return fail(QStringLiteral("the desktop did not start: ") + desktop.error());
    QString error;
    // The accessibility bus's address is asked for on the desktop's session bus, so the desktop
    // has to be up by now.
    if (!atspi.connect(desktop.bus(), &error))
        return fail(error);
    server = std::make_unique<StandinServer>();
    if (!server->listen(0))
        return fail(QStringLiteral("the stand-in did not listen: ") + server->errorString());

    // The owner's password for the window lock, in pam_matrix's file.
    const passwd *entry = getpwuid(getuid());
    // The same scratch path goes to the program as PAM_MATRIX_PASSWD in appEnvironment; change
    // both together.
    QFile passdb(desktop.scratch(QStringLiteral("passdb")));
    if (!entry || !passdb.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write the password file"));
    // A line of this file is user, password and PAM service, split by colons. The user has to be
    // the account the test runs as, since that is the owner whose password the lock checks. The
    // file is flushed and closed as passdb goes out of scope.
    passdb.write(QByteArray(entry->pw_name) + ':' + ownerPassword.toUtf8() + ":vezaru-test\n");
    return true;
}

// launch and openLink both start the program with this environment, so a second copy finds the
// same desktop and buses as the first. The PAM variables are added only in a build that defines
// VEZARU_PAM_SERVICES.
QProcessEnvironment Journey::appEnvironment() const
{
    QProcessEnvironment env = desktop.environment();
#ifdef VEZARU_PAM_SERVICES
    // The lock checks the owner's password with the test's PAM service under pam_wrapper.
    env.insert(QStringLiteral("VEZARU_TEST_PAM"), QStringLiteral(VEZARU_PAM_SERVICES));
    env.insert(QStringLiteral("PAM_MATRIX_PASSWD"), desktop.scratch(QStringLiteral("passdb")));
    env.insert(QStringLiteral("VEZARU_TEST_PAM_SERVICE"), pamService);
#endif
    return env;
}

// Gathers the QML warnings of the earlier launches and of the current log. A line such as
// "warning: qrc:/Main.qml:12: ..." counts; a warning that does not name a .qml file right after
// the word does not.
QStringList Journey::viewWarnings() const
{
    static const QRegularExpression view(QStringLiteral("warning: (qrc|file):/\\S+\\.qml:"));
    QStringList found = m_viewWarnings;
    for (const QString &line : m_appLog.split(u'\n'))
        if (view.match(line).hasMatch())
            found << line;
    return found;
}

bool Journey::launch(const QStringList &extraArguments)
{
    // This comes before the log is cleared, as viewWarnings reads it. The result replaces the list
    // and is not appended to it, because it already holds the older warnings and they would
    // double.
    m_viewWarnings = viewWarnings();
    m_appLog.clear();
    // A null root is what keeps the loop below going. With the root of an earlier run left in
    // place, the loop would end at once and the tree would be read from a process that is gone.
    m_root = {};
    m_app.setProcessEnvironment(appEnvironment());
    m_app.setWorkingDirectory(desktop.home());
    m_app.start(program, QStringList{QStringLiteral("-VezaruBaseURL"), server->baseUrl().toString()} + extraArguments);
    if (!m_app.waitForStarted(30000))
        return fail(QStringLiteral("vezaru did not start: ") + m_app.errorString());
    QElapsedTimer timer;
    timer.start();
    // The program registers with the accessibility bus once its first window is made.
    while (m_root.isNull()) {
        // Its last words say why it ended or hung before its window was made.
        if (!running())
            return failWith(QStringLiteral("vezaru ended before it showed on the accessibility bus."), {});
        if (timer.elapsed() > 120000)
            return failWith(QStringLiteral("vezaru never showed on the accessibility bus."), {});
        QTest::qWait(250);
        m_root = atspi.application(m_app.processId());
    }
    // Being registered does not mean the window is there yet, so its frame is waited for
    // separately, with 120 s of its own.
    return waitFor(
        QStringLiteral("the main window"),
        [](const AtspiTree &tree) { return tree.find(windowTitle(), QStringLiteral("frame")) >= 0; }, 120000);
}

// Ctrl+Q goes to the window that has the keyboard, so the main window is given it first. This
// waits for the end but does not look at the exit status; endsCleanly does that.
bool Journey::quit()
{
    if (!keyboardTo() || !key(QStringLiteral("ctrl+q")))
        return fail(QStringLiteral("could not press Ctrl+Q in the window"));
    QElapsedTimer timer;
    timer.start();
    while (running()) {
        if (timer.elapsed() > 60000)
            return fail(QStringLiteral("vezaru did not end after Ctrl+Q"));
        QTest::qWait(100);
    }
    m_root = {};
    return true;
}

bool Journey::endBySignal()
{
    // Without this check endsCleanly would find nothing running and judge the exit status of an
    // earlier end.
    if (!running())
        return fail(QStringLiteral("vezaru was not running to be sent SIGTERM"));
    m_app.terminate();
    return endsCleanly(QStringLiteral("SIGTERM"));
}

// Waits for the end and accepts only a normal exit with status 0. A program that SIGTERM simply
// kills counts as crashed for QProcess, so it has to catch the signal and leave by itself. `after`
// names the cause in the messages.
bool Journey::endsCleanly(const QString &after, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (running()) {
        if (timer.elapsed() > ms)
            return fail(QStringLiteral("vezaru did not end after ") + after);
        QTest::qWait(100);
    }
    m_root = {};
    // Output written just before the end may not have been signalled yet; it is fetched here so
    // the kept log and the message have it.
    m_appLog += QString::fromUtf8(m_app.readAll());
    if (m_app.exitStatus() == QProcess::CrashExit || m_app.exitCode() != 0) {
        // The whole log, for the sanitizer's account of the crash.
        static int ended = 0;
        // The test's process id and a counter shared by all journeys in the process keep the logs
        // apart: process 4711 writes vezaru-journey-4711-1.log for its first bad end and -2 for
        // the next.
        const QString kept = QDir::temp().filePath(
            QStringLiteral("vezaru-journey-%1-%2.log").arg(QCoreApplication::applicationPid()).arg(++ended));
        QFile file(kept);
        if (file.open(QIODevice::WriteOnly))
            file.write(m_appLog.toUtf8());
        // The four texts go into one arg call, which fills the places in a single pass. With
        // chained calls a "%1" inside the program's log could be taken for a place to fill.
        return fail(QStringLiteral("after %1 vezaru ended %2; its log is in %3 and ends: %4")
                        .arg(after,
                             m_app.exitStatus() == QProcess::CrashExit
                                 ? QStringLiteral("by a crash")
                                 : QStringLiteral("with status %1").arg(m_app.exitCode()),
                             kept, m_appLog.right(3000)));
    }
    return true;
}

// Hands a link over as a desktop does, by starting the program again with the link as its
// argument. The copy has to end by itself with status 0 within 60 s; the first program is not
// touched here.
bool Journey::openLink(const QUrl &link)
{
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.setProcessEnvironment(appEnvironment());
    second.setWorkingDirectory(desktop.home());
    second.start(program, {link.toString(QUrl::FullyEncoded)});
    QElapsedTimer timer;
    timer.start();
    while (second.state() != QProcess::NotRunning) {
        if (timer.elapsed() > 60000) {
            second.kill();
            return fail(QStringLiteral("the copy started with %1 did not end").arg(link.toString()));
        }
        QTest::qWait(100);
    }
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
        return fail(QStringLiteral("the copy started with %1 ended with status %2: %3")
                        .arg(link.toString())
                        .arg(second.exitCode())
                        .arg(QString::fromUtf8(second.readAll().right(2000))));
    return true;
}

// Has three answers: true or false when the Secret Service replied, and nothing when it did not,
// with the reason in m_why. A caller must not take the empty answer for "not held".
std::optional<bool> Journey::keychainHolds(const QString &key)
{
    // The keychain library's attributes: the key as "user", the program's name as "server".
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusInterface secrets(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"), desktop.bus());
    const QMap<QString, QString> attributes{{QStringLiteral("user"), key},
                                            {QStringLiteral("server"), QString::fromLatin1(Config::bundleID)}};
    // QtDBus can send the map only because its type was registered above. The reply has two lists
    // of paths, the unlocked items and the locked ones, and an entry in either counts as held, so
    // a locked keyring does not hide a key.
    const QDBusMessage reply = secrets.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
        fail(QStringLiteral("the Secret Service did not answer: ") + reply.errorMessage());
        return std::nullopt;
    }
    for (const QVariant &found : reply.arguments()) {
        if (!qdbus_cast<QList<QDBusObjectPath>>(found).isEmpty())
            return true;
    }
    return false;
}

// Gives an empty tree while there is no root, which is the case before the program has registered
// and after it has ended through quit or endsCleanly. Conditions passed to waitFor must cope with
// that.
AtspiTree Journey::tree()
{
    if (m_root.isNull())
        return {};
    return atspi.read(m_root);
}

// Holds what is not visible too. Its indexes differ from those of tree(), so the two must not be
// mixed.
AtspiTree Journey::wholeTree()
{
    if (m_root.isNull())
        return {};
    return atspi.read(m_root, true);
}

// Returns an index into the given tree, or -1. An empty role matches any role, and without
// `within` the whole tree is searched as one container.
int Journey::locate(const AtspiTree &tree, const Find &find) const
{
    // A container may share its name with a control outside it (a chooser
    // titled as the button that opened it): the first so named that holds a
    // match is the one meant.
    const QList<int> containers = find.within.isEmpty() ? QList<int>{-1} : tree.findAll(find.within);
    for (const int under : containers) {
        QList<int> found;
        for (int at : tree.below(under)) {
            const AtspiNode &node = tree.nodes.at(at);
            if ((find.containing ? node.name.contains(find.name) : node.name == find.name)
                && (find.role.isEmpty() || node.role == find.role))
                found.append(at);
        }
        // A negative nth counts from the end: with three matches, -1 becomes 3 - 1 = 2, the last
        // one, while -4 becomes -1 and fails the range check. Matches are counted within one
        // container, so one with too few of them is passed over for the next.
        const int nth = find.nth < 0 ? int(found.size()) + find.nth : find.nth;
        if (nth >= 0 && nth < found.size())
            return found.at(nth);
    }
    return -1;
}

// Returns false so that a step can end with "return fail(...)" or "|| fail(...)". A later message
// replaces an earlier one: quit, for instance, puts its own words over those of keyboardTo.
bool Journey::fail(const QString &message)
{
    m_why = message.toUtf8();
    return false;
}

// Adds to the message what the last check saw and whether the program has ended, and writes the
// long parts to the log. Pass an empty tree when there is none to show; the message then points to
// the program's last words instead.
bool Journey::failWith(const QString &message, const AtspiTree &tree)
{
    QString text = message;
    if (!m_saw.isEmpty())
        text += QStringLiteral(" Saw: ") + m_saw;
    if (!running())
        text += m_app.exitStatus() == QProcess::CrashExit
                    ? QStringLiteral(" vezaru has crashed.")
                    : QStringLiteral(" vezaru has ended (status %1).").arg(m_app.exitCode());
    // QtTest cuts long messages: the tree and the program's words go to the log.
    if (!tree.isEmpty())
        qInfo().noquote() << "The window shows:\n" + tree.outline(-1, 400);
    // With JOURNEY_HIDDEN set, what is there but not shown as well.
    if (qEnvironmentVariableIsSet("JOURNEY_HIDDEN") && !m_root.isNull())
        qInfo().noquote() << "With what is not shown:\n" + atspi.read(m_root, true).outline(-1, 1500);
    m_appLog += QString::fromUtf8(m_app.readAll());
    qInfo().noquote() << "The program's last words:\n" + m_appLog.right(3000);
    return fail(text
                + (tree.isEmpty() ? QStringLiteral(" (its last words are above)")
                                  : QStringLiteral(" (the window's tree is above)")));
}

// Called from within a waitFor condition to note what it found instead of what it wanted. Should
// the wait fail, failWith puts the note in the message.
void Journey::saw(const QString &what)
{
    m_saw = what;
}

// Nearly all waiting goes through here. The condition is tried at least once, even with ms at 0,
// and may keep what it found, as act does with a reference. It runs on this thread before waitFor
// returns, so capturing locals by reference is fine.
bool Journey::waitFor(const QString &what, const std::function<bool(const AtspiTree &)> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    AtspiTree last;
    while (true) {
        // The stand-in answers between reads.
        QTest::qWait(50);
        last = tree();
        // Cleared before each check, so a failure quotes the latest read and not a note from an
        // earlier step.
        m_saw.clear();
        if (done(last))
            return true;
        // Comes after the condition, so a result that shows in the last read still counts. A
        // program that has ended fails the wait at once, as nothing more can appear.
        if (timer.elapsed() > ms || !running())
            return failWith(QStringLiteral("Waited %1 s for %2.").arg(timer.elapsed() / 1000).arg(what), last);
        QTest::qWait(200);
    }
}

// For the first second it only reads the tree, which gives a screen time to settle. After that it
// also turns the wheel, so this wait can move the pointer and scroll a view.
bool Journey::waitShows(const Find &find, int ms)
{
    QElapsedTimer timer;
    timer.start();
    return waitFor(
        find.describe(),
        [&](const AtspiTree &tree) {
            if (locate(tree, find) >= 0)
                return true;
            // Something scrolled out of view is looked for as a person does, with the wheel.
            return timer.elapsed() > 1000 && scrollIntoView(find);
        },
        ms);
}

// Turns the wheel over the control's view until the control is marked visible, at most 40 times.
// The tree is read anew for each turn because scrolling changes positions and states. False means
// the wheel cannot help: the control is missing, has no size, or lies in no shown view.
bool Journey::scrollIntoView(const Find &find)
{
    for (int turn = 0; turn < 40; ++turn) {
        const AtspiTree all = atspi.read(m_root, true);
        const int at = locate(all, find);
        if (at < 0)
            return false;
        if (all.nodes.at(at).has(AtspiState::Visible))
            return true;
        // The nearest shown ancestor is the view it scrolled out of.
        int view = all.nodes.at(at).parent;
        while (view >= 0 && !all.nodes.at(view).has(AtspiState::Visible))
            view = all.nodes.at(view).parent;
        if (view < 0)
            return false;
        const QRect target = atspi.extents(all.nodes.at(at).ref);
        const QRect area = atspi.extents(all.nodes.at(view).ref);
        if (target.isEmpty() || area.isEmpty())
            return false;
        // Compares heights only, so sideways scrolling is not tried. For a view from y 100 to 499,
        // a target centred at 620 is below it and one at 40 above it.
        const bool down = target.center().y() > area.bottom();
        const bool up = target.center().y() < area.top();
        // Inside its view and still not shown: hidden, not scrolled away.
        if (!down && !up)
            return false;
        // The pointer goes to the middle of the view first, since the wheel acts on what lies
        // under it. In X11 button 5 is the wheel turned down and button 4 the wheel turned up.
        if (!desktop.xdo({QStringLiteral("mousemove"), QString::number(area.center().x()),
                          QString::number(area.center().y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                          QStringLiteral("3"), down ? QStringLiteral("5") : QStringLiteral("4")}))
            return false;
        QTest::qWait(150);
    }
    return false;
}

// Holds as soon as one read has no match, so it also passes for a control that never showed. Where
// that matters, wait for the control first.
bool Journey::waitGone(const Find &find, int ms)
{
    return waitFor(
        find.describe() + QStringLiteral(" to go"), [&](const AtspiTree &tree) { return locate(tree, find) < 0; }, ms);
}

// Waits for the control to show, then for it to be enabled, and runs the action through the
// accessibility bus without the pointer. Each of the two waits may take ms, so the whole can take
// twice as long.
bool Journey::act(const Find &find, const QString &action, int ms)
{
    if (!waitShows(find, ms))
        return false;
    AtspiRef ref;
    const bool found = waitFor(
        find.describe() + QStringLiteral(" to be enabled"),
        [&](const AtspiTree &tree) {
            const int at = locate(tree, find);
            if (at < 0 || !tree.nodes.at(at).has(AtspiState::Enabled))
                return false;
            // Taken from the very read that found the control enabled, so the action goes to the
            // object that was checked.
            ref = tree.nodes.at(at).ref;
            return true;
        },
        ms);
    if (!found)
        return false;
    const QStringList actions = atspi.actions(ref);
    // With no action named, "Press" is taken if offered, else the first one: a control offering
    // just "Toggle" is toggled. A control without actions gives an empty string, which the next
    // check turns into a failure.
    const QString chosen = action.isEmpty() ? (actions.contains(pressAction) ? pressAction : actions.value(0)) : action;
    if (chosen.isEmpty() || !actions.contains(chosen))
        return failWith(QStringLiteral("%1 offers no action “%2”; its actions: %3")
                            .arg(find.describe(), action.isEmpty() ? pressAction : action, actions.join(u',')),
                        tree());
    if (!atspi.doAction(ref, chosen))
        return failWith(QStringLiteral("%1 refused its action “%2”").arg(find.describe(), chosen), tree());
    return true;
}

bool Journey::press(const Find &find, int ms)
{
    return act(find, {}, ms);
}

// Presses again about every 3 s until `done` holds, so use it only where a second press does no
// harm. pressShows is the one for a press that must work the first time.
bool Journey::pressUntil(const Find &find, const QString &what, const std::function<bool(const AtspiTree &)> &done,
                         int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // The press gets what is left of the time, but at least a second: with ms at 5000 and 4500
        // gone, it has 1000 and not 500.
        if (!press(find, std::max<qint64>(ms - timer.elapsed(), 1000)))
            return false;
        // A press that went through shows within a moment; one held back leaves
        // the control as it was. The moment is long enough for a sanitized
        // program on a busy machine, so a slow press is not pressed twice.
        QElapsedTimer moment;
        moment.start();
        while (moment.elapsed() < 3000) {
            QTest::qWait(100);
            if (done(tree()))
                return true;
            if (!running())
                return failWith(QStringLiteral("vezaru ended while waiting for %1.").arg(what), tree());
        }
        if (timer.elapsed() > ms)
            return failWith(QStringLiteral("Pressed %1 for %2 s and %3 did not happen.")
                                .arg(find.describe())
                                .arg(timer.elapsed() / 1000)
                                .arg(what),
                            tree());
    }
}

// Gives the main window the keyboard and then the control the focus, so keys typed afterwards
// arrive there. It looks for the main window by title, which is why chooseInDialog does not use it
// for the chooser's own window.
bool Journey::focus(const Find &find, int ms)
{
    if (!keyboardTo() || !waitShows(find, ms))
        return false;
    AtspiRef ref;
    if (!waitFor(
            find.describe(),
            [&](const AtspiTree &tree) {
                const int at = locate(tree, find);
                if (at >= 0)
                    ref = tree.nodes.at(at).ref;
                return at >= 0;
            },
            ms))
        return false;
    // A screen reader moves the focus with the component's own request, or
    // the "SetFocus" action where a toolkit offers that instead.
    if (!atspi.grabFocus(ref) && atspi.actions(ref).contains(QStringLiteral("SetFocus")))
        atspi.doAction(ref, QStringLiteral("SetFocus"));
    // Whether the request was accepted does not decide the result; the tree has to show the
    // control as focused within 10 s.
    return waitFor(
        find.describe() + QStringLiteral(" to have the keyboard focus"),
        [&](const AtspiTree &tree) {
            const int at = locate(tree, find);
            return at >= 0 && tree.nodes.at(at).has(AtspiState::Focused);
        },
        10000);
}

// Checks where the focus is and does not move it. The innermost focused node must be the control
// itself, so a focused container around it, or a namesake elsewhere, does not pass.
bool Journey::hasKeyboard(const Find &find, int ms)
{
    return waitFor(find.describe() + QStringLiteral(" to have the keyboard"), [&](const AtspiTree &tree) {
        const int at = tree.focused();
        saw(at < 0 ? QStringLiteral("nothing focused") : tree.nodes.at(at).label());
        return at >= 0 && at == locate(tree, find);
    }, ms);
}

// Returns the index of the focused node in `now`, -1 when nothing has the focus, or tabNotPressed
// when the key could not be sent. `from` is the stop before the press; when it is null, the first
// focus seen is accepted.
int Journey::pressTab(const AtspiRef &from, AtspiTree &now)
{
    if (!key(QStringLiteral("Tab")))
        return tabNotPressed;
    // The focus moves with the key's own event; a screen of one stop keeps it.
    int at = -1;
    QElapsedTimer timer;
    timer.start();
    // Reads at least once, so `now` is filled even if the focus never moves. Where a screen has a
    // single stop, the focus stays on `from` and the loop gives up after 1.5 s with that same
    // stop.
    do {
        QTest::qWait(60);
        now = tree();
        at = now.focused();
    } while ((at < 0 || (!from.isNull() && now.nodes.at(at).ref == from)) && timer.elapsed() < 1500);
    return at;
}

// Presses Tab before it looks, so a control that already has the focus is left first and must be
// reached again on the way round.
bool Journey::tabTo(const Find &find, int most)
{
    QStringList passed;
    AtspiRef last;
    for (int i = 0; i < most; ++i) {
        AtspiTree now;
        const int focused = pressTab(last, now);
        if (focused == tabNotPressed)
            return false;
        // When nothing is focused the last known stop is kept, so the next press still has
        // something to tell a move from.
        if (focused >= 0)
            last = now.nodes.at(focused).ref;
        if (focused >= 0 && locate(now, find) == focused)
            return true;
        passed.append(focused >= 0 ? now.nodes.at(focused).label() : QStringLiteral("(nothing focused)"));
    }
    return failWith(QStringLiteral("Tab never reached %1; the focus went: %2")
                        .arg(find.describe(), passed.join(QStringLiteral(" → "))),
                    tree());
}

// Ctrl+A selects what the field holds, so the typed text replaces it. What arrived in the field is
// not read back.
bool Journey::typeInto(const Find &find, const QString &text, int ms)
{
    if (!focus(find, ms))
        return false;
    if (!key(QStringLiteral("ctrl+a")) || !type(text))
        return fail(QStringLiteral("could not type into ") + find.describe());
    return true;
}

bool Journey::type(const QString &text)
{
    if (!desktop.xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text}))
        return fail(QStringLiteral("xdotool could not type"));
    return true;
}

bool Journey::key(const QString &keys)
{
    if (!desktop.xdo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), keys}))
        return fail(QStringLiteral("xdotool could not press ") + keys);
    return true;
}

// Lists the visible X windows of a process as id and title; a pid of 0 stands for the program
// itself. The outcome of the search is not checked, so finding no window simply gives an empty
// list.
QList<std::pair<QString, QString>> Journey::windows(qint64 pid) const
{
    QString ids;
    desktop.run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(pid ? pid : m_app.processId())},
                &ids);
    QList<std::pair<QString, QString>> found;
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        QString title;
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id.trimmed()}, &title);
        found.append({id.trimmed(), title.trimmed()});
    }
    return found;
}

// Gives the X keyboard to the window with exactly this title, or to the main window when none is
// named. It looks for up to 20 s, because a window just opened may not be shown yet.
bool Journey::keyboardTo(const QString &title)
{
    const QString wanted = title.isEmpty() ? windowTitle() : title;
    // There is no window manager to give the focus: the window takes it.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        const auto shown = windows();
        for (const auto &[id, name] : shown) {
            if (name == wanted)
                return desktop.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})
                    || fail(QStringLiteral("the window “%1” did not take the keyboard").arg(wanted));
        }
        QTest::qWait(200);
    }
    QStringList titles;
    for (const auto &[id, name] : windows())
        titles.append(name);
    return fail(QStringLiteral("no window “%1” shows; the program's windows: %2").arg(wanted, titles.join(u',')));
}

QString Journey::trayItem() const
{
    // The bus tells whose connection an item's name is.
    const QStringList items = desktop.tray() ? desktop.tray()->items() : QStringList();
    for (const QString &item : items)
        if (desktop.bus().interface()->servicePid(item).value() == quint64(m_app.processId()))
            return item;
    return {};
}

// The condition ignores the tree; waitFor serves here for its time limit and for noticing that the
// program has ended. `item` keeps the name from the check that passed.
bool Journey::pressTrayItem(int ms)
{
    if (!desktop.tray())
        return fail(QStringLiteral("this desktop has no tray"));
    QString item;
    if (!waitFor(
            QStringLiteral("the program's item in the tray"),
            [&](const AtspiTree &) {
                item = trayItem();
                saw(QStringLiteral("the tray holds: ") + desktop.tray()->items().join(u','));
                return !item.isEmpty();
            },
            ms))
        return false;
    return desktop.tray()->activate(item) || fail(QStringLiteral("the tray item %1 refused the press").arg(item));
}

// Reads once and does not wait. A missing control and an empty one both give an empty string, so a
// caller that must tell them apart has to look for the control first.
QString Journey::textOf(const Find &find)
{
    const AtspiTree now = tree();
    const int at = locate(now, find);
    return at < 0 ? QString() : atspi.text(now.nodes.at(at).ref);
}

QRect Journey::extentsOf(const Find &find)
{
    const AtspiTree now = tree();
    const int at = locate(now, find);
    return at < 0 ? QRect() : atspi.extents(now.nodes.at(at).ref);
}

QRect Journey::windowExtents()
{
    return extentsOf({windowTitle(), QStringLiteral("frame")});
}

QImage Journey::windowPicture()
{
    const QRect window = windowExtents();
    const QImage screen = desktop.screen();
    if (window.isEmpty() || screen.isNull())
        return {};
    // The part outside the screen is cut off, as QImage::copy would otherwise fill it with blank
    // pixels. A window 1000 wide at x 900 on a screen 1280 wide gives a picture 380 wide.
    return screen.copy(window.intersected(screen.rect()));
}

bool Journey::resizeWindow(int width, int height)
{
    QString id;
    for (const auto &[window, name] : windows()) {
        if (name == windowTitle())
            id = window;
    }
    if (id.isEmpty())
        return fail(QStringLiteral("no window “%1” shows to resize").arg(windowTitle()));
    if (!desktop.xdo({QStringLiteral("windowsize"), id, QString::number(width), QString::number(height)}))
        return fail(QStringLiteral("xdotool could not resize the window"));
    // xdotool does not wait for the program to take the new size, so the window's extents are read
    // until they match exactly.
    return waitFor(QStringLiteral("the window to be %1×%2").arg(width).arg(height), [&](const AtspiTree &) {
        const QRect now = windowExtents();
        saw(QStringLiteral("%1×%2").arg(now.width()).arg(now.height()));
        return now.size() == QSize(width, height);
    });
}

// Fills in a file chooser and closes it with Return. The field is looked for inside `title`, and
// the keyboard goes to the chooser's window by that same title, since it is a window of its own.
bool Journey::chooseInDialog(const QString &title, const QString &typed)
{
    const Find dialog{title, QStringLiteral("dialog")};
    const Find name = Find::field(QStringLiteral("File name:"), title);
    if (!waitShows(name, 60000) || !keyboardTo(title))
        return false;
    // The name field has the keyboard as the chooser opens; a screen reader moves it there otherwise.
    if (!waitFor(
            name.describe() + QStringLiteral(" to have the keyboard focus"),
            [&](const AtspiTree &tree) {
                const int at = locate(tree, name);
                if (at < 0)
                    return false;
                // The request changes nothing in the tree already read, so this check still fails
                // and a later read finds the field focused.
                if (!tree.nodes.at(at).has(AtspiState::Focused))
                    atspi.grabFocus(tree.nodes.at(at).ref);
                return tree.nodes.at(at).has(AtspiState::Focused);
            },
            10000))
        return false;
    if (!key(QStringLiteral("ctrl+a")) || !type(typed))
        return false;
    // The keys are handled some time after xdotool has sent them. Return pressed before the name
    // is complete would choose a different file, so the field is read back first.
    if (!waitFor(name.describe() + QStringLiteral(" to hold “%1”").arg(typed), [&](const AtspiTree &) {
            const QString now = textOf(name);
            saw(QStringLiteral("it holds “%1”").arg(now));
            return now == typed;
        }))
        return false;
    return key(QStringLiteral("Return")) && waitGone(dialog);
}

QString Journey::dialogFolder(const QString &title)
{
    // The box beside the "Look in:" label names the folder.
    const AtspiTree now = tree();
    const int label = locate(now, {QStringLiteral("Look in:"), QStringLiteral("label"), title});
    if (label < 0)
        return {};
    const int parent = now.nodes.at(label).parent;
    const QList<int> siblings = parent >= 0 ? now.nodes.at(parent).children : QList<int>();
    const qsizetype at = siblings.indexOf(label);
    // The checks run from left to right and keep the index in range. With children 7, 8 and 12 and
    // the label at 7, the box looked at is 8; if that is no combo box, the folder is given as
    // empty.
    if (at < 0 || at + 1 >= siblings.size() || now.nodes.at(siblings.at(at + 1)).role != QLatin1String("combo box"))
        return {};
    return now.nodes.at(siblings.at(at + 1)).name;
}

Find Journey::passwordField()
{
    // Both password fields, the sign-in form's and the unlock prompt's, are
    // named so. Qt 6.4's bridge gives a password field's role by number
    // (what Orca reads: "password text") but names it "text".
    return {QStringLiteral("Password"), QStringLiteral("text")};
}

// Opens the password prompt, types the password that setUp wrote to the password file, and waits
// until the locked screen is gone and `lands` shows. The prompt's field is not focused here, so
// the prompt must take the focus itself.
bool Journey::unlock(const Find &lands)
{
    if (!pressUntil(Find::buttonWith(QStringLiteral("Unlock with")), QStringLiteral("the password prompt"),
                    [&](const AtspiTree &tree) { return locate(tree, passwordField()) >= 0; }))
        return false;
    return keyboardTo() && type(ownerPassword) && key(QStringLiteral("Return"))
        && waitGone(Find::words(QStringLiteral("Vezaru is locked")), 60000) && waitShows(lands, 60000);
}

bool Journey::signIn(const Find &lands)
{
    if (!press(Find::button(QStringLiteral("I have a link")))
        || !press(Find::button(QStringLiteral("Sign in with a password"))))
        return false;
    // The link's form has an "Email address" field too; the password form's is the last.
    if (!typeInto(Find::field(QStringLiteral("Email address")).last(), AppModelFixture::email))
        return false;
    if (!typeInto(passwordField(), AppModelFixture::password))
        return false;
    if (!press(Find::button(QStringLiteral("Sign in"))))
        return false;
    // The sign-in screen has to go first, so that something on it that matches `lands` is not
    // taken for the screen after it.
    return waitGone(Find::button(QStringLiteral("Continue in your browser")), 60000)
        && waitShows(lands, 60000);
}

bool Journey::signInByBrowserAs(const QString &personId)
{
    const Find browser = Find::button(QStringLiteral("Continue in your browser"));
    // Counted before the press, so that a page opened earlier in the journey does not pass for
    // this one.
    const int opened = int(desktop.openedInBrowser().size());
    if (!keyboardTo() || !tabTo(browser) || !key(QStringLiteral("space")))
        return false;
    if (!waitFor(QStringLiteral("the browser to open the sign-in page"),
                 [&](const AtspiTree &) { return desktop.openedInBrowser().size() > opened; }))
        return false;
    const QUrl page(desktop.openedInBrowser().constLast());
    const QUrlQuery query(page);
    if (page.path() != u"/auth/native" || !query.hasQueryItem(QStringLiteral("challenge")))
        return fail(QStringLiteral("the browser was asked to open %1").arg(page.toString()));
    // While the browser has it, the window says where to go on.
    if (!waitShows({QStringLiteral("Continue in your browser"), QStringLiteral("heading")})
        || !waitShows(Find::button(QStringLiteral("Reopen link"))))
        return false;
    // The code is granted for the challenge in the page's address, which ties it to this one
    // attempt to sign in.
    const QString code = PersonRoutes::grantNativeCode(
        *server, query.queryItemValue(QStringLiteral("challenge"), QUrl::FullyDecoded), personId);
    QUrl back(QStringLiteral("vezaru://signin"));
    QUrlQuery backQuery;
    // The program's own state goes back with the code, so the answer belongs to the request it
    // made.
    backQuery.addQueryItem(QStringLiteral("state"), query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
    backQuery.addQueryItem(QStringLiteral("code"), code);
    back.setQuery(backQuery);
    return openLink(back);
}

// Counts requests whatever the answer was, while served counts those answered with a 2xx status.
// After one 401 and one 200 for the same path and method, sent gives 2 and served gives 1.
int Journey::sent(const QString &path, const QByteArray &method) const
{
    const auto log = server->requestLog();
    return int(std::count_if(log.cbegin(), log.cend(), [&](const StandinServer::LogEntry &entry) {
        return entry.path == path && entry.method == method;
    }));
}

int Journey::served(const QString &path, const QByteArray &method) const
{
    const auto log = server->requestLog();
    return int(std::count_if(log.cbegin(), log.cend(), [&](const StandinServer::LogEntry &entry) {
        return entry.path == path && entry.method == method && entry.status >= 200 && entry.status < 300;
    }));
}

QString Journey::requests() const
{
    QStringList lines;
    const auto log = server->requestLog();
    for (const auto &entry : log)
        lines.append(QStringLiteral("%1 %2 → %3").arg(QString::fromLatin1(entry.method), entry.path).arg(entry.status));
    return lines.join(u'\n');
}

// Accessibility walk

bool Journey::audit(const QString &screen, int ms)
{
    const A11yAudit auditor(atspi);
    return settlesClean(screen, QStringLiteral("to be usable with a screen reader"),
                        QStringLiteral("controls a screen reader cannot use"),
                        [&](const AtspiTree &tree) { return auditor.faults(tree); }, ms);
}

bool Journey::noneHidden(const QString &screen, int ms)
{
    const A11yAudit auditor(atspi);
    return settlesClean(screen, QStringLiteral("to show only what is to be seen"),
                        QStringLiteral("controls hidden yet in the tree"),
                        [&](const AtspiTree &tree) { return auditor.hiddenControls(tree); }, ms);
}

// Passes at the first read without faults, so faults that show only while a screen is being built
// do not fail it. `awaited` completes the message of the wait and `faultsAre` the final one, which
// replaces it.
bool Journey::settlesClean(const QString &screen, const QString &awaited, const QString &faultsAre,
                           const std::function<QStringList(const AtspiTree &)> &faultsOf, int ms)
{
    // Declared outside the condition so that the faults of the last read are still there to be
    // listed once the wait has failed.
    QStringList faults;
    const bool clean = waitFor(
        screen + u' ' + awaited,
        [&](const AtspiTree &tree) {
            faults = faultsOf(tree);
            saw(QStringLiteral("%1 faults").arg(faults.size()));
            return faults.isEmpty();
        },
        ms);
    if (clean)
        return true;
    // Each fault on a line of its own in the log; the message says how many and the first.
    qInfo().noquote() << QStringLiteral("On %1:\n  ").arg(screen) + faults.join(QStringLiteral("\n  "));
    return fail(QStringLiteral("%1: %2 %3 (listed above), first: %4")
                    .arg(screen)
                    .arg(faults.size())
                    .arg(faultsAre, faults.value(0)));
}

// Presses Tab until the first stop has the focus again, then lets reachedAll look for controls
// that were passed by. A stop must have a name, be a keyboard stop and, when `inside` has a name,
// lie within that container.
bool Journey::tabRound(const QString &screen, const Find &inside, bool mainWindow, int most,
                       const QStringList &notStops)
{
    if (mainWindow && !keyboardTo())
        return false;
    // Kept as references and not as indexes, since each press brings a new tree in which the same
    // control may have another index.
    QList<AtspiRef> stops;
    QStringList &heard = m_round;
    heard.clear();
    const auto fault = [&](const QString &what, const AtspiTree &tree) {
        return failWith(QStringLiteral("%1: %2. Tab went: %3").arg(screen, what, heard.join(QStringLiteral(" → "))),
                        tree);
    };
    // One press more than `most`, because coming back takes a press too: with stops A, B and C the
    // focus goes A, B, C, A, which is four presses and fits a `most` of 3.
    for (int i = 0; i <= most; ++i) {
        AtspiTree now;
        const int at = pressTab(stops.isEmpty() ? AtspiRef{} : stops.constLast(), now);
        if (at == tabNotPressed)
            return false;
        if (at < 0) {
            // Scrolled out of view or hidden: say where it went, for the fix.
            const AtspiTree whole = wholeTree();
            const int hidden = whole.focused();
            return fault(hidden < 0 ? QStringLiteral("Tab left the keyboard on nothing a screen reader can find")
                                    : QStringLiteral("Tab left the keyboard on %1, which is not shown")
                                          .arg(A11yAudit::pathOf(whole, hidden)),
                         now);
        }
        const AtspiNode &node = now.nodes.at(at);
        heard.append(node.label());
        if (node.name.trimmed().isEmpty())
            return fault(A11yAudit::pathOf(now, at) + QStringLiteral(" has the keyboard but no name"), now);
        if (!A11yAudit::isKeyboardStop(node))
            return fault(A11yAudit::pathOf(now, at) + QStringLiteral(" has the keyboard but is no control"), now);
        if (!inside.name.isEmpty()) {
            const int container = locate(now, inside);
            if (container < 0 || !now.isBelow(at, container))
                return fault(QStringLiteral("Tab left %1 for %2").arg(inside.describe(), A11yAudit::pathOf(now, at)),
                             now);
        }
        // Back at index 0 the round is complete. A later index means a loop that leaves out the
        // start: A, B, C, B finds B at index 1 and would never return to A.
        const qsizetype seen = stops.indexOf(node.ref);
        if (seen == 0)
            return reachedAll(screen, now, stops, notStops);
        if (seen > 0)
            return fault(QStringLiteral("Tab goes round without coming back to ") + heard.constFirst(), now);
        stops.append(node.ref);
    }
    return fault(QStringLiteral("Tab did not come round in %1 presses").arg(most), tree());
}

bool Journey::reachedAll(const QString &screen, const AtspiTree &tree, const QList<AtspiRef> &stops,
                         const QStringList &notStops)
{
    // The round's own sheet when it began in one (what lies behind it is
    // rightly out of reach), else its window but the menu bar, whose titles
    // Qt 6.4 gives no keyboard stop. A control off the Tab chain is the
    // fault: one on it that Tab passed by is turned off (Qt 6.4 reads a
    // turned-off control as enabled).
    const int first = [&] {
        // Finds the first stop again by its reference in the tree of the last press. `stops` is
        // never empty here, as tabRound calls this only after it has met the first stop a second
        // time.
        for (int i = 0; i < tree.nodes.size(); ++i) {
            if (tree.nodes.at(i).ref == stops.constFirst())
                return i;
        }
        return -1;
    }();
    // Climbs from the first stop to the nearest dialog or frame. If there is none, or the stop is
    // not found, -1 stays and the whole tree is searched.
    int scope = -1;
    for (int at = first; at >= 0; at = tree.nodes.at(at).parent) {
        const QString &role = tree.nodes.at(at).role;
        if (role == QLatin1String("dialog") || role == QLatin1String("frame")) {
            scope = at;
            break;
        }
    }
    QStringList missed;
    for (const int i : tree.below(scope)) {
        const AtspiNode &node = tree.nodes.at(i);
        // What remains after this is a Tab control that cannot take the focus, was not among the
        // stops and is not excused by name in `notStops`.
        if (!A11yAudit::isTabControl(node) || node.has(AtspiState::Focusable) || stops.contains(node.ref)
            || notStops.contains(node.name))
            continue;
        // Looks at the ancestors up to the root and not just the parent, so an entry nested deeper
        // in the menu bar is excused too.
        bool inMenuBar = false;
        for (int at = node.parent; at >= 0 && !inMenuBar; at = tree.nodes.at(at).parent)
            inMenuBar = tree.nodes.at(at).role == QLatin1String("menu bar");
        if (!inMenuBar)
            missed.append(A11yAudit::pathOf(tree, i));
    }
    if (missed.isEmpty())
        return true;
    return failWith(QStringLiteral("%1: Tab never reaches %2 of its controls: %3")
                        .arg(screen)
                        .arg(missed.size())
                        .arg(missed.join(QStringLiteral("; "))),
                    tree);
}

bool Journey::pressShows(const Find &find, const QString &what, const std::function<bool(const AtspiTree &)> &effect,
                         int ms)
{
    // One press: a press held back while the screen settles would be pressed
    // again by a person, but a press that does nothing must not pass.
    if (!press(find, ms))
        return false;
    // The effect is looked for only after the press, so one that already held before would pass as
    // well. Choose something that the press itself brings about.
    return waitFor(QStringLiteral("%1 after pressing %2").arg(what, find.describe()), effect, ms);
}

// Unlike waitShows, this does not scroll: what `shows` describes must come into view by itself.
bool Journey::pressShows(const Find &find, const Find &shows, int ms)
{
    return pressShows(find, shows.describe(), [&](const AtspiTree &tree) { return locate(tree, shows) >= 0; }, ms);
}
