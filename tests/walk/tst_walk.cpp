#include "AppModelFixture.h"
#include "StandinServer.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "base/Config.h"
#include "session/KeychainSecretStore.h"
#include "session/SessionStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// The real program under a virtual X screen against the stand-in, driven only
// through its window: real pointer and key events (xdotool over XTest), items
// found by objectName through the test build's hook (Vezaru/TestHook.h). The
// steps run in order, each on the window the one before left.
class TestWalk : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QProcess xvfb;
    QString display;
    std::unique_ptr<StandinServer> server;
    QProcess app;
    QString appLog;
    int shots = 0;
    QString takenBack; // the draft approved and taken back inside its window

    QString hookPath() const { return home.filePath(QStringLiteral("hook/socket")); }

    QJsonObject ask(const QJsonObject &request)
    {
        QLocalSocket socket;
        socket.connectToServer(hookPath());
        if (!socket.waitForConnected(5000))
            return {};
        socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(10000))
                return {};
        }
        return QJsonDocument::fromJson(socket.readLine()).object();
    }
    QJsonObject find(const QString &name, const QString &under = {})
    {
        return ask({{QStringLiteral("find"), name}, {QStringLiteral("under"), under}});
    }
    // The first shown item whose text holds `words`.
    QJsonObject findText(const QString &words, const QString &under = {})
    {
        return ask({{QStringLiteral("find"), QString()},
                    {QStringLiteral("containing"), words},
                    {QStringLiteral("under"), under}});
    }
    // The shown objectNames under `under` that start with `prefix`.
    QStringList named(const QString &prefix, const QString &under = {})
    {
        QStringList found;
        const QJsonArray names = ask({{QStringLiteral("names"), under}}).value(QLatin1String("names")).toArray();
        for (const QJsonValue &name : names) {
            if (name.toString().startsWith(prefix) && !found.contains(name.toString()))
                found.append(name.toString());
        }
        return found;
    }
    bool shows(const QString &name, const QString &under = {})
    {
        return find(name, under).value(QLatin1String("visible")).toBool();
    }
    // An item under `under` holds the words (a list row may lie outside its view).
    bool shownText(const QString &words, const QString &under)
    {
        return findText(words, under).value(QLatin1String("found")).toBool();
    }
    // Wheels a list down to its end.
    bool wheelDown(const QString &name)
    {
        const QJsonObject item = find(name);
        const int x = qRound(item.value(QLatin1String("x")).toDouble() + item.value(QLatin1String("w")).toDouble() / 2);
        const int y = qRound(middleY(item));
        return xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                    QStringLiteral("--repeat"), QStringLiteral("40"), QStringLiteral("5")});
    }
    // What shows under `under`, for a failure's message.
    QString showing(const QString &under = {}) { return named(QString(), under).join(u' ').right(3000); }
    QString text(const QString &name) { return find(name).value(QLatin1String("text")).toString(); }

    // Lets the in-process stand-in serve while waiting.
    template <typename Test> bool waitFor(Test done, int ms = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms || app.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(100);
        }
        return true;
    }
    bool waitShows(const QString &name, int ms = 30000, const QString &under = {})
    {
        return waitFor([&] { return shows(name, under); }, ms);
    }

    bool xdo(const QStringList &arguments)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.remove(QStringLiteral("LD_PRELOAD"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        return tool.waitForFinished(20000) && tool.exitCode() == 0;
    }
    // A real click in the middle of the named item, once it shows.
    bool click(const QString &name, const QString &under = {})
    {
        if (!waitShows(name, 30000, under) || !scrollTo(name, under)) {
            qInfo().noquote() << "cannot click" << name << "under" << under << ":"
                              << QJsonDocument(find(name, under)).toJson(QJsonDocument::Compact) << "window bottom"
                              << windowBottom();
            return false;
        }
        return clickAt(find(name, under));
    }
    // An item below the window's bottom is scrolled up with the wheel first;
    // then the click waits for the screen to settle, since a tap on what just
    // moved is held back.
    double windowBottom()
    {
        const QJsonObject shell = find(QStringLiteral("rootGate"));
        const double bottom = shell.value(QLatin1String("y")).toDouble() + shell.value(QLatin1String("h")).toDouble();
        return (bottom > 0 ? bottom : 800) - 12;
    }
    static double middleY(const QJsonObject &item)
    {
        return item.value(QLatin1String("y")).toDouble() + item.value(QLatin1String("h")).toDouble() / 2;
    }
    bool scrollTo(const QString &name, const QString &under)
    {
        const double bottom = windowBottom();
        bool scrolled = false;
        for (int i = 0; i < 30 && middleY(find(name, under)) > bottom; ++i) {
            const QJsonObject item = find(name, under);
            const int x
                = qRound(item.value(QLatin1String("x")).toDouble() + item.value(QLatin1String("w")).toDouble() / 2);
            if (!xdo({QStringLiteral("mousemove"), QString::number(x), QStringLiteral("400"), QStringLiteral("click"),
                      QStringLiteral("5")}))
                return false;
            scrolled = true;
            QTest::qWait(100);
        }
        if (scrolled)
            QTest::qWait(1500);
        return middleY(find(name, under)) <= bottom;
    }
    bool clickAt(const QJsonObject &item)
    {
        if (!item.value(QLatin1String("visible")).toBool())
            return false;
        const int x = qRound(item.value(QLatin1String("x")).toDouble() + item.value(QLatin1String("w")).toDouble() / 2);
        const int y = qRound(item.value(QLatin1String("y")).toDouble() + item.value(QLatin1String("h")).toDouble() / 2);
        const bool ok = xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                             QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(150);
        return ok;
    }
    bool type(const QString &what)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), what});
    }
    bool key(const QString &what) { return xdo({QStringLiteral("key"), what}); }
    bool typeInto(const QString &field, const QString &what)
    {
        return click(field) && key(QStringLiteral("ctrl+a")) && type(what);
    }
    void shot(const QString &name)
    {
        const QString folder = QStringLiteral(VEZARU_WALK_SCREENS);
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/%1-%2.png").arg(++shots, 2, 10, QLatin1Char('0')).arg(name);
        QVERIFY2(ask({{QStringLiteral("grab"), path}}).value(QLatin1String("ok")).toBool(), qPrintable(path));
        // The window drew something: a picture of one colour shows nothing.
        const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        bool varied = false;
        for (int y = 0; y < picture.height() && !varied; ++y)
            for (int x = 0; x < picture.width() && !varied; ++x)
                varied = picture.pixel(x, y) != picture.pixel(0, 0);
        QVERIFY2(varied, qPrintable(path + QStringLiteral(" is blank")));
    }
    // Requests to `path` that reached the stand-in, whatever it answered: a
    // second send of one decision is answered 409 and still counts.
    int served(const QString &path, const QByteArray &method = "POST") const
    {
        const auto log = server->requestLog();
        return int(std::count_if(log.cbegin(), log.cend(), [&](const StandinServer::LogEntry &entry) {
            return entry.path == path && entry.method == method;
        }));
    }
    // Requests to `path` the stand-in has answered, whatever the answer.
    int answered(const QString &path) const
    {
        const auto log = server->requestLog();
        return int(std::count_if(log.cbegin(), log.cend(), [&](const StandinServer::LogEntry &entry) {
            return entry.path == path && entry.method == "POST" && entry.status > 0;
        }));
    }
    // What the stand-in saw and answered, a line each, for a failure's message.
    QString requests() const
    {
        QString out;
        const auto log = server->requestLog();
        for (const StandinServer::LogEntry &entry : log)
            out += QStringLiteral("\n%1 %2 %3").arg(QString::fromLatin1(entry.method), entry.path).arg(entry.status);
        return out.right(3000);
    }
    int posts() const
    {
        const auto log = server->requestLog();
        return int(std::count_if(log.cbegin(), log.cend(), [](const StandinServer::LogEntry &entry) {
            return entry.method == "POST" && entry.path.startsWith(QLatin1String("/api/team/groups/"))
                && entry.path.endsWith(QLatin1String("/messages"));
        }));
    }
    // Taps the named item until `done` holds: a tap that lands while the
    // screen is still settling is held back ("One moment") and taken again.
    template <typename Test> bool tapUntil(const QString &name, const QString &under, Test done, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms || app.state() == QProcess::NotRunning)
                return false;
            if (shows(name, under) && !click(name, under))
                return false;
            waitFor(done, 400);
        }
        return true;
    }
    QJsonObject handled() const
    {
        return server->state().payload(QStringLiteral("decision-log")).value(QLatin1String("handled")).toObject();
    }
    QString why() const { return appLog.right(4000); }

    // The app keeps the session in the Secret Service on the test's bus (a bus
    // of its own, see CMakeLists.txt), with a token this stand-in gave.
    bool sessionKeptHere()
    {
        SessionStore store(std::make_shared<KeychainSecretStore>(QString::fromLatin1(Config::bundleID)));
        const std::optional<Session> saved = awaitTask(store.load(), 20000);
        return saved && !saved->token.isEmpty()
            && server->state().deviceForSeatToken(saved->token) == saved->deviceId;
    }

    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        env.insert(QStringLiteral("VEZARU_TEST_HOOK"), hookPath());
        for (const char *name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = home.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QString::fromLatin1(name), folder);
        }
#ifdef VEZARU_PAM_SERVICES
        env.insert(QStringLiteral("VEZARU_TEST_PAM"), QStringLiteral(VEZARU_PAM_SERVICES));
        env.insert(QStringLiteral("PAM_MATRIX_PASSWD"), home.filePath(QStringLiteral("passdb")));
#endif
        return env;
    }

    static inline const QString ownerPassword = QStringLiteral("walk-owner-pass");

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        for (const char *tool : {"Xvfb", "xdotool"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     "tools/setup.sh installs Xvfb and xdotool");
        // The sanitizer and pam_wrapper preloads are for the app, not the X server.
        QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
        plain.remove(QStringLiteral("LD_PRELOAD"));
        xvfb.setProcessEnvironment(plain);
        // The X server takes the first free display and names it on its
        // standard output: choosing one here would race other screens starting.
        xvfb.setReadChannel(QProcess::StandardOutput);
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine() || xvfb.state() == QProcess::NotRunning, 20000);
        bool isNumber = false;
        const QString number = QString::fromLatin1(xvfb.readLine()).trimmed();
        number.toInt(&isNumber);
        QVERIFY2(isNumber, "the X screen named no display");
        display = u':' + number;

        // The screen saver's name on the session bus: its signal locks the window.
        QVERIFY(QDBusConnection::sessionBus().registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

        server = std::make_unique<StandinServer>();
        QVERIFY(server->listen(0));

        // The owner's password for the window lock, in pam_matrix's file.
        const passwd *entry = getpwuid(getuid());
        QFile passdb(home.filePath(QStringLiteral("passdb")));
        QVERIFY(entry && passdb.open(QIODevice::WriteOnly));
        passdb.write(QByteArray(entry->pw_name) + ':' + ownerPassword.toUtf8() + ":vezaru-test\n");
        passdb.close();

        QDir().mkpath(home.filePath(QStringLiteral("hook")));
        QFile::setPermissions(home.filePath(QStringLiteral("hook")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        app.setProcessEnvironment(appEnvironment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        connect(&app, &QProcess::readyRead, this, [this] { appLog += QString::fromUtf8(app.readAll()); });
        app.start(QStringLiteral(VEZARU_APP), {QStringLiteral("-VezaruBaseURL"), server->baseUrl().toString()});
        QVERIFY(app.waitForStarted());
        QVERIFY2(waitShows(QStringLiteral("signInPage"), 120000), qPrintable(why()));
    }

    // A refused request is what sends the app back to sign-in; name each, and
    // each sign-out or revocation the stand-in heard, which ends a token it gave.
    void cleanup()
    {
        if (!QTest::currentTestFailed())
            return;
        const auto log = server->requestLog();
        for (const StandinServer::LogEntry &entry : log)
            if (entry.status == 401 || entry.path == QLatin1String("/auth/logout")
                || entry.path == QLatin1String("/api/dash/device-revoke"))
                qInfo().noquote() << (entry.status == 401 ? "refused:" : "signed out:") << entry.method << entry.path
                                  << entry.status << (entry.bearer ? "with a token" : "without a token");
    }
    void cleanupTestCase()
    {
        if (app.state() != QProcess::NotRunning) {
            app.terminate();
            if (!app.waitForFinished(30000))
                app.kill();
        }
        xvfb.terminate();
        xvfb.waitForFinished(10000);
        // The views warned of nothing on the way.
        static const QRegularExpression view(QStringLiteral("warning: (qrc|file):/\\S+\\.qml:"));
        QStringList warned;
        for (const QString &line : appLog.split(u'\n'))
            if (view.match(line).hasMatch())
                warned << line;
        QVERIFY2(warned.isEmpty(), qPrintable(warned.join(u'\n')));
    }

    void signInWithThePasswordForm()
    {
        shot(QStringLiteral("signin"));
        QVERIFY(click(QStringLiteral("otherWaysButton")));
        QVERIFY(click(QStringLiteral("passwordButton")));
        QVERIFY(waitShows(QStringLiteral("passwordForm")));
        QVERIFY(typeInto(QStringLiteral("passwordEmailField"), AppModelFixture::email));
        QVERIFY(typeInto(QStringLiteral("passwordSecretField"), AppModelFixture::password));
        shot(QStringLiteral("signin-password"));
        QVERIFY(click(QStringLiteral("passwordSignInButton")));
        QVERIFY2(waitShows(QStringLiteral("windowShell"), 60000), qPrintable(why()));
        QVERIFY(!shows(QStringLiteral("signInPage")));
        QCOMPARE(served(QStringLiteral("/auth/login")), 1);
        QVERIFY2(waitFor([&] { return sessionKeptHere(); }), qPrintable(why()));
        // The window opens in the tab layout; the first full refresh says the
        // home layout is on for this platform and the window changes to it.
        QVERIFY2(waitShows(QStringLiteral("homeSidebar"), 60000), qPrintable(showing()));
        shot(QStringLiteral("signed-in"));
    }

    // Goes through the waiting drafts: approves the first and lets its undo
    // window pass; approves the next and takes it back inside its window.
    void approveOneAndTakeAnotherBack()
    {
        QVERIFY(click(QStringLiteral("row_home")));
        QVERIFY2(click(QStringLiteral("chiefGoThrough")), qPrintable(showing()));
        QVERIFY(waitShows(QStringLiteral("waitingSheet")));
        const auto currentCard = [&] {
            const QStringList cards = named(QStringLiteral("approvalCard_"), QStringLiteral("waitingSheet"));
            return cards.isEmpty() ? QString() : cards.first();
        };
        QVERIFY2(waitFor([&] { return !currentCard().isEmpty(); }),
                 qPrintable(showing(QStringLiteral("waitingSheet"))));
        const QString first = currentCard();
        const QString approved = first.mid(QStringLiteral("approvalCard_").size());
        shot(QStringLiteral("waiting-first"));
        // A card that just came in holds taps back until it has settled.
        const auto undoBarShows = [&] { return shows(QStringLiteral("undoBar"), QStringLiteral("waitingSheet")); };
        QVERIFY(waitShows(QStringLiteral("approveButton"), 30000, first));
        QVERIFY2(tapUntil(QStringLiteral("approveButton"), first, undoBarShows),
                 qPrintable(showing(QStringLiteral("waitingSheet"))));
        shot(QStringLiteral("waiting-undo-bar"));
        // Nothing goes out before the window ends; then exactly this one.
        QVERIFY(!handled().contains(approved));
        QVERIFY2(waitFor([&] { return handled().value(approved).toString() == QLatin1String("approve"); }),
                 qPrintable(why()));
        // Once its card has gone, the decision's commit has its answer: a
        // second send of it would have gone out by now.
        QVERIFY2(waitFor([&] { return !currentCard().isEmpty() && currentCard() != first; }),
                 qPrintable(showing(QStringLiteral("waitingSheet"))));
        QCOMPARE(served(QStringLiteral("/api/dash/resolve")), 1);
        const QString second = currentCard();
        takenBack = second.mid(QStringLiteral("approvalCard_").size());
        QVERIFY(waitShows(QStringLiteral("approveButton"), 30000, second));
        QVERIFY2(tapUntil(QStringLiteral("approveButton"), second, undoBarShows),
                 qPrintable(showing(QStringLiteral("waitingSheet"))));
        QVERIFY(waitShows(QStringLiteral("undoButton"), 30000, QStringLiteral("waitingSheet")));
        // A tap in the first moment is held back; past it, Undo takes the
        // decision back, well inside the window.
        QVERIFY2(
            tapUntil(QStringLiteral("undoButton"), QStringLiteral("waitingSheet"), [&] { return !undoBarShows(); }),
            qPrintable(showing(QStringLiteral("waitingSheet"))));
        QVERIFY2(waitShows(QStringLiteral("approveButton"), 30000, second),
                 qPrintable(showing(QStringLiteral("waitingSheet"))));
        QVERIFY(!handled().contains(takenBack));
        shot(QStringLiteral("waiting-taken-back"));
        QVERIFY(click(QStringLiteral("waitingSheetClose")));
        QVERIFY(waitFor([&] { return !shows(QStringLiteral("waitingSheet")); }));
    }

    void talkToTheAssistant()
    {
        QVERIFY(click(QStringLiteral("row_chief")));
        QVERIFY(waitShows(QStringLiteral("chiefPage")));
        const QString message = QStringLiteral("Walk check: book the table for Friday");
        QVERIFY2(click(QStringLiteral("messageEdit"), QStringLiteral("chiefPage")),
                 qPrintable(showing(QStringLiteral("chiefPage"))));
        QVERIFY(type(message));
        QVERIFY(click(QStringLiteral("sendButton"), QStringLiteral("chiefPage")));
        QVERIFY2(waitFor([&] { return served(QStringLiteral("/api/dash/capture")) == 1; }), qPrintable(why()));
        QVERIFY(waitFor([&] { return shownText(message, QStringLiteral("messageList")); }));
        QVERIFY(wheelDown(QStringLiteral("messageList")));
        shot(QStringLiteral("talk-sent"));
        // The stand-in answers after a few reads of the thread.
        QVERIFY2(waitFor([&] { return shownText(QStringLiteral("On it: ") + message, QStringLiteral("messageList")); },
                         90000),
                 qPrintable(why()));
        shot(QStringLiteral("talk-reply"));
    }

    void openAGoalAndTickAStep()
    {
        QVERIFY(click(QStringLiteral("row_goal_g-launch")));
        QVERIFY(waitShows(QStringLiteral("goalSplit")));
        const QString tick = QStringLiteral("tick_t-staging");
        QVERIFY2(waitShows(tick, 30000, QStringLiteral("goalSplit")), qPrintable(showing(QStringLiteral("goalSplit"))));
        shot(QStringLiteral("goal"));
        const auto done = [&] {
            return heldStepField(*server, QStringLiteral("g-launch"), QStringLiteral("t-staging"),
                                 QStringLiteral("status"))
                == QLatin1String("done");
        };
        // The stand-in's assistant may change the goal meanwhile; then the tick
        // is refused as made on an old copy, and the person ticks again.
        for (int tries = 0; tries < 3 && !done(); ++tries) {
            const int before = served(QStringLiteral("/api/dash/goal-task-set"));
            QVERIFY(click(tick, QStringLiteral("goalSplit")));
            QVERIFY2(waitFor([&] { return answered(QStringLiteral("/api/dash/goal-task-set")) > before; }),
                     qPrintable(why()));
            waitFor(done, 5000);
        }
        QVERIFY2(done(), qPrintable(why() + requests()));
        shot(QStringLiteral("goal-ticked"));
    }

    void openAGroupAndPost()
    {
        const auto rows = [&] { return named(QStringLiteral("groupRow_"), QStringLiteral("homeSidebar")); };
        QVERIFY2(waitFor([&] { return !rows().isEmpty(); }),
                 qPrintable(QStringLiteral("group lists read: %1; %2")
                                .arg(served(QStringLiteral("/api/team/groups"), "GET"))
                                .arg(showing(QStringLiteral("homeSidebar")))));
        // The chat is read while the app is active: the window takes the
        // focus (there is no window manager to give it).
        QVERIFY(xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(app.processId()), QStringLiteral("windowfocus")}));
        QVERIFY(click(rows().first(), QStringLiteral("homeSidebar")));
        // The community rules come up over a first group page.
        QVERIFY2(click(QStringLiteral("rulesAccept")), qPrintable(showing()));
        QVERIFY(waitShows(QStringLiteral("groupComposer")));
        shot(QStringLiteral("group"));
        const QString post = QStringLiteral("Walk check: who brings the projector?");
        QVERIFY(click(QStringLiteral("groupField"), QStringLiteral("groupComposer")));
        QVERIFY(type(post));
        // The post itself, not the read marks that opening the group sends. A
        // tap while the new page settles is held back and taken again; the
        // field empties once a post goes, so a second tap sends nothing.
        QVERIFY2(tapUntil(QStringLiteral("groupSend"), QStringLiteral("groupComposer"), [&] { return posts() > 0; }, 30000),
                 qPrintable(showing(QStringLiteral("groupComposer"))));
        shot(QStringLiteral("group-sent"));
        QVERIFY2(waitFor([&] { return shownText(post, QStringLiteral("groupPage")); }),
                 qPrintable(showing(QStringLiteral("groupPage"))));
        QCOMPARE(posts(), 1);
        shot(QStringLiteral("group-posted"));
    }

    void openTheAccountPage()
    {
        QVERIFY(click(QStringLiteral("accountButton")));
        QVERIFY(waitShows(QStringLiteral("accountPage")));
        QVERIFY(waitShows(QStringLiteral("identityCard")));
        QVERIFY(shows(QStringLiteral("signOutHere")));
        shot(QStringLiteral("account"));
    }

    // Locked by the screen saver's signal, opened with the owner's password
    // under pam_wrapper.
    void lockAndUnlock()
    {
        QDBusMessage active = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                         QStringLiteral("org.freedesktop.ScreenSaver"),
                                                         QStringLiteral("ActiveChanged"));
        active << true;
        QVERIFY(QDBusConnection::sessionBus().send(active));
        QVERIFY2(waitShows(QStringLiteral("lockScreen")), qPrintable(why()));
        QVERIFY(!shows(QStringLiteral("windowShell")));
        shot(QStringLiteral("locked"));
        QVERIFY(click(QStringLiteral("unlockButton")));
        QVERIFY2(waitShows(QStringLiteral("passwordPrompt")), qPrintable(why()));
        QVERIFY(click(QStringLiteral("passwordField")));
        QVERIFY(type(ownerPassword));
        shot(QStringLiteral("unlock-prompt"));
        QVERIFY(click(QStringLiteral("passwordUnlock")));
        QVERIFY2(waitShows(QStringLiteral("windowShell")), qPrintable(why()));
        QVERIFY(!shows(QStringLiteral("lockScreen")));
        shot(QStringLiteral("unlocked"));
    }

    void signOut()
    {
        // Right after unlocking the window may still be settling: a click
        // then can miss, so click again until the account page is there.
        QVERIFY2(tapUntil(
                     QStringLiteral("accountButton"), QString(), [&] { return shows(QStringLiteral("signOutHere")); },
                     30000),
                 qPrintable(showing()));
        QVERIFY(click(QStringLiteral("signOutHere")));
        QVERIFY2(waitShows(QStringLiteral("signInPage"), 60000), qPrintable(why()));
        QVERIFY(waitFor([&] { return served(QStringLiteral("/auth/logout")) == 1; }));
        shot(QStringLiteral("signed-out"));
        // The draft taken back never went out, not even with the sign-out's flush.
        if (!takenBack.isEmpty()) {
            QVERIFY(!handled().contains(takenBack));
            QCOMPARE(served(QStringLiteral("/api/dash/resolve")), 1);
        }
    }
};

VEZARU_TEST_MAIN(TestWalk)
#include "tst_walk.moc"
