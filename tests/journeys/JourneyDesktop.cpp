/*
 * Builds a private desktop for one test under a temporary folder: an X screen, a session bus, a
 * keyring and, when asked for, a sound server and a tray. start() makes the folders and the
 * browser script first, then brings the services up in a fixed order, because plain(), from which
 * they take their environment, holds the display and the bus address only once the earlier ones
 * have given them. The starters wait with a bound until their service answers, and leave the
 * reason in m_error when it does not. Afterwards the helpers run short tools such as xdotool and
 * pactl in that same environment. The destructor ends what still runs.
 */
#include "JourneyDesktop.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {

// Mode 0700: the XDG standard asks it of the runtime folder, and the browser script needs the
// execute bit.
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Missing parents are made too, as home/.local is for home/.local/share, but the mode is set on
// the last folder alone. A folder that is already there counts as made.
bool makeFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, ownerOnly);
}

// The microphone: a source that hears what plays into the room.
const QStringList microphoneModule{QStringLiteral("module-remap-source"), QStringLiteral("source_name=mic"),
                                   QStringLiteral("master=room.monitor"),
                                   QStringLiteral("source_properties=device.description=Microphone")};

// The condition is asked before the clock, so it is tried at least once and costs no wait when it
// already holds. The bound is checked between tries, so a condition that itself takes long can
// overrun it. qWait keeps the event loop running, through which the output of the child processes
// arrives.
template <typename Test> bool waitUntil(Test done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

// QDBusConnection has no default constructor: a name under which nothing was opened gives an
// object that is not connected, which the destructor can test for.
JourneyDesktop::JourneyDesktop()
    // Sockets have short path limits: the desktop lives right under /tmp.
    : m_dir(QStringLiteral("/tmp/vezaru-journey-XXXXXX")), m_bus(QStringLiteral("unconnected"))
{ }

JourneyDesktop::~JourneyDesktop()
{
    // The tray and the connection go before the loop, as both use the bus daemon that the loop
    // ends.
    m_tray.reset();
    if (m_bus.isConnected())
        QDBusConnection::disconnectFromBus(m_bus.name());
    // The services end in the reverse order of their start, each by its own id.
    for (auto it = m_services.rbegin(); it != m_services.rend(); ++it) {
        // One that ended by itself, such as a paplay that has played its sound, is passed over.
        // The others get 10 s to end after SIGTERM, then SIGKILL and 5 s more.
        QProcess *service = it->get();
        if (service->state() == QProcess::NotRunning)
            continue;
        service->terminate();
        if (!service->waitForFinished(10000)) {
            service->kill();
            service->waitForFinished(5000);
        }
    }
}

QString JourneyDesktop::home() const
{
    return m_dir.filePath(QStringLiteral("home"));
}

QString JourneyDesktop::downloads() const
{
    return home() + QStringLiteral("/Downloads");
}

QString JourneyDesktop::scratch(const QString &name) const
{
    return m_dir.filePath(QStringLiteral("scratch/") + name);
}

// Replaces what the file held. write() may do no more than fill a buffer, so the flush belongs to
// the result: a full disk can show there first.
bool JourneyDesktop::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The socket the sound server is told to open and its clients are pointed at; empty on a desktop
// without sound.
QString JourneyDesktop::soundServer() const
{
    return m_sound ? m_dir.filePath(QStringLiteral("pulse/native")) : QString();
}

QString JourneyDesktop::logFile(const QString &name) const
{
    return m_dir.filePath(QStringLiteral("logs/") + name + QStringLiteral(".log"));
}

// The first call of the browser script makes the log, so no log means that nothing was opened yet.
// One line is one call.
QStringList JourneyDesktop::openedInBrowser() const
{
    QFile log(m_dir.filePath(QStringLiteral("browser.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The environment of the services and tools. It is built anew at each call, so a service started
// before the screen or the bus is up gets no DISPLAY or bus address from here.
QProcessEnvironment JourneyDesktop::plain() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The preloads are meant for the program under test, not for the servers. The outer bus
    // address must go as well, or what starts before the private bus would be pointed at the
    // tester's own session.
    for (const char *name : {"LD_PRELOAD", "PAM_WRAPPER", "DBUS_SESSION_BUS_ADDRESS", "VEZARU_TEST_HOOK"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    if (!m_display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), m_display);
    if (!m_busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    if (m_sound)
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + soundServer());
    // The folder with the browser script comes first, so that its xdg-open is found before the
    // system's.
    env.insert(QStringLiteral("PATH"),
               m_dir.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
    return env;
}

// The environment of the program under test: plain() laid over the test's own. Laying over
// replaces and adds but removes nothing, so until the private bus has an address the outer one
// stays in the result.
QProcessEnvironment JourneyDesktop::environment() const
{
    // The program keeps the test's preloads (the sanitizer runtime, the PAM wrapper).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QProcessEnvironment desktop = plain();
    for (const QString &name : desktop.keys())
        env.insert(name, desktop.value(name));
    // plain() has dropped it, but the loop above only inserts, so the test's own value would still
    // be here.
    env.remove(QStringLiteral("VEZARU_TEST_HOOK"));
    // Under a Wayland session Qt could choose another platform; xcb puts the windows on the
    // private X screen, where xdotool reaches them.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Draws without a GPU, which the virtual screen does not offer.
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Qt otherwise waits for the desktop to say that assistive technology is in use, and the
    // accessibility tree would stay empty.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // The tester's own theme and style would change the look and the dialogs from one machine to
    // the next.
    env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    env.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
    return env;
}

// Starts a child that lives until the destructor. The list owns it, and the pointer handed back
// stays good while the list grows, as the list holds pointers and not the processes themselves.
// Null means it did not start, with the reason in m_error.
QProcess *JourneyDesktop::spawn(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
                                bool keepOutput)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    // What a service says goes to its log, never into a pipe nobody empties;
    // the bus keeps its standard output, which gives its address.
    const QString log = logFile(QFileInfo(program).fileName());
    // Appended, since a program started several times, as paplay is, writes to one log.
    process->setStandardErrorFile(log, QIODevice::Append);
    if (!keepOutput)
        process->setStandardOutputFile(log, QIODevice::Append);
    process->start(program, arguments);
    if (!process->waitForStarted(10000)) {
        m_error = program + QStringLiteral(" did not start: ") + process->errorString();
        return nullptr;
    }
    // Added only after it has started, so the list is in the order of the starts, which the
    // destructor walks backwards.
    m_services.push_back(std::move(process));
    return m_services.back().get();
}

bool JourneyDesktop::start(const Options &options)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    for (const char *folder : {"run", "home", "home/Downloads", "home/Documents", "home/Pictures", "home/.config",
                               "home/.local/share", "home/.cache", "bin", "scratch", "pulse", "logs"}) {
        if (!makeFolder(m_dir.filePath(QString::fromLatin1(folder)))) {
            m_error = QStringLiteral("cannot make ") + QString::fromLatin1(folder);
            return false;
        }
    }
    // The person's folders as xdg-user-dirs writes them.
    QFile userDirs(home() + QStringLiteral("/.config/user-dirs.dirs"));
    if (userDirs.open(QIODevice::WriteOnly)) {
        userDirs.write("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                       "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
        userDirs.close();
    }
    // The browser: it notes each address and opens nothing.
    const QString browser = m_dir.filePath(QStringLiteral("bin/xdg-open"));
    QFile script(browser);
    if (!script.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the browser");
        return false;
    }
    // printf gets the address as an argument and not as its format, so a %20 in a link is noted
    // unchanged.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + m_dir.filePath(QStringLiteral("browser.log")).toUtf8()
                 + "'\n");
    script.close();
    // Without the execute bit a search of PATH would pass over this file and find the system's
    // xdg-open.
    QFile::setPermissions(browser, ownerOnly);

    // Set before the first service starts, because plain() names the sound socket by it. The chain
    // below stops at the first failure, which keeps that one's reason in m_error.
    m_sound = options.sound;
    return startScreen() && startBus(options.portal) && startKeyring() && (!options.sound || startSound())
        && (!options.tray || startTray());
}

bool JourneyDesktop::startScreen()
{
    // The X server takes the first free display itself and names it on its
    // standard output: choosing one here would race other screens starting.
    QProcess *xvfb = spawn(QStringLiteral("Xvfb"),
                           {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")},
                           plain(), true);
    if (!xvfb)
        return false;
    // An Xvfb that exits ends the wait early; the second look at the output tells a display number
    // from such an exit.
    if (!waitUntil([&] { return xvfb->canReadLine() || xvfb->state() == QProcess::NotRunning; }, 20000)
        || !xvfb->canReadLine()) {
        m_error = QStringLiteral("the X screen did not come up");
        return false;
    }
    bool isNumber = false;
    const QString display = QString::fromLatin1(xvfb->readLine()).trimmed();
    display.toInt(&isNumber);
    if (!isNumber) {
        m_error = QStringLiteral("the X screen named no display");
        return false;
    }
    // The server writes the bare number: a line of "7" becomes the display ":7".
    m_display = u':' + display;
    return true;
}

bool JourneyDesktop::startBus(bool portal)
{
    // The tests' bus settings offer the system's services less the portal's
    // (once installed, it would answer every journey's file chooser with its
    // own dialog); a desktop with the portal has the standard session bus.
    const QString settings = portal ? QStringLiteral("--session")
                                    : QStringLiteral("--config-file=") + QStringLiteral(VEZARU_TEST_BUS_CONFIG);
    // Without forking the daemon stays our child, which the destructor can end. It prints its
    // address on standard output, hence the kept output.
    QProcess *daemon = spawn(QStringLiteral("dbus-daemon"),
                             {settings, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")}, plain(), true);
    if (!daemon)
        return false;
    if (!waitUntil([&] { return daemon->canReadLine(); }, 20000)) {
        m_error = QStringLiteral("the session bus gave no address");
        return false;
    }
    m_busAddress = QString::fromUtf8(daemon->readLine()).trimmed();
    // A named connection of its own leaves the test process's usual session bus alone. The
    // destructor gives the name up, as connecting again under a name in use would hand back the
    // old connection.
    m_bus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("journey-session"));
    if (!m_bus.isConnected()) {
        m_error = QStringLiteral("cannot connect to the session bus at ") + m_busAddress;
        return false;
    }
    return true;
}

// Needs the bus to be up: the daemon finds it through the environment, and the wait below asks it
// over m_bus.
bool JourneyDesktop::startKeyring()
{
    QProcess *keyring = spawn(
        QStringLiteral("gnome-keyring-daemon"),
        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")}, plain());
    if (!keyring)
        return false;
    // The login keyring's password on standard input unlocks (and first makes) it.
    keyring->write("journey\n");
    // The end of the input tells the daemon that the password is complete. The channel closes once
    // the line above has been written.
    keyring->closeWriteChannel();
    const QString name = QStringLiteral("org.freedesktop.secrets");
    // A running process is not enough: clients reach the Secret Service by this name, so it must
    // be registered first.
    if (!waitUntil([&] { return m_bus.interface()->isServiceRegistered(name).value(); }, 20000)) {
        m_error = QStringLiteral("the Secret Service did not come up");
        return false;
    }
    return true;
}

// The tray lives in the test process and not among the services, so the destructor drops it by
// itself. It is handed m_error to report into.
bool JourneyDesktop::startTray()
{
    m_tray = std::make_unique<TrayHost>();
    return m_tray->start(m_busAddress, &m_error);
}

// The script's lines run in order: the room must exist before the microphone, whose master is the
// room's monitor, and both before they are named as defaults.
bool JourneyDesktop::startSound()
{
    const QString folder = m_dir.filePath(QStringLiteral("pulse"));
    QFile script(folder + QStringLiteral("/default.pa"));
    if (!script.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the sound server's script");
        return false;
    }
    // A sink that plays nowhere, and a microphone that hears what plays into
    // it, the default source. A sink's monitor alone is no microphone: the
    // sound server offers it as the default only where there is none, and
    // Qt lists no monitors among the inputs.
    script.write("load-module module-null-sink sink_name=room sink_properties=device.description=Room\n"
                 "load-module "
                 + microphoneModule.join(u' ').toUtf8()
                 + "\n"
                   "load-module module-native-protocol-unix auth-anonymous=1 socket="
                 + soundServer().toUtf8()
                 + "\n"
                   "set-default-sink room\n"
                   "set-default-source mic\n");
    script.close();
    QProcessEnvironment env = plain();
    // This names the socket the server has yet to open; it is meant for the clients.
    env.remove(QStringLiteral("PULSE_SERVER"));
    // A runtime folder of its own keeps its process file apart from that of the tester's sound
    // server.
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder + QStringLiteral("/runtime"));
    // -n skips the system's start script and -F gives ours; an idle time of -1 keeps the server up
    // while no client is connected.
    if (!spawn(QStringLiteral("pulseaudio"),
               {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("-F"),
                folder + QStringLiteral("/default.pa"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr")},
               env))
        return false;
    // Each try is a new pactl, which succeeds once the socket takes connections.
    if (!waitUntil([&] { return run(QStringLiteral("pactl"), {QStringLiteral("info")}); }, 20000)) {
        m_error = QStringLiteral("the sound server did not answer");
        return false;
    }
    return true;
}

// True when the tool ended within 30 s, without a crash and with status 0; one that cannot be
// started fails too. The wait runs no event loop, so objects of this thread answer nothing
// meanwhile. The output holds all of standard output, then the errors, not mixed as they came.
bool JourneyDesktop::run(const QString &program, const QStringList &arguments, QString *output) const
{
    QProcess tool;
    tool.setProcessEnvironment(plain());
    tool.start(program, arguments);
    const bool done = tool.waitForFinished(30000);
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    if (!done)
        tool.kill();
    return done && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool JourneyDesktop::xdo(const QStringList &arguments) const
{
    return run(QStringLiteral("xdotool"), arguments);
}

bool JourneyDesktop::setSetting(const QString &schema, const QString &key, const QString &value) const
{
    return run(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value});
}

QImage JourneyDesktop::screen() const
{
    const QString file = scratch(QStringLiteral("screen.png"));
    // Removed first, so that an earlier picture cannot pass for the new one.
    QFile::remove(file);
    if (!run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
        return {};
    return QImage(file);
}

// Writes the speech to the file and makes no sound; play() lets the room hear it.
bool JourneyDesktop::speak(const QString &sentence, const QString &wav) const
{
    return run(QStringLiteral("espeak-ng"),
               {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"), QStringLiteral("150"),
                QStringLiteral("-w"), wav, sentence});
}

// True means that the sound has started, not that it is over. It goes to the default sink, the
// room, which the microphone hears. False on a desktop without sound.
bool JourneyDesktop::play(const QString &wav)
{
    // It plays for seconds: the test goes on (the stand-in answers meanwhile).
    return m_sound && spawn(QStringLiteral("paplay"), {wav}, plain());
}

bool JourneyDesktop::plugMicrophone(bool in)
{
    // The list's first entry is the module's name, the rest its arguments. Unloading by name needs
    // no index remembered from the loading.
    if (!in)
        return run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), microphoneModule.first()});
    // The default source is named again after the loading, not left to the server's choice.
    return run(QStringLiteral("pactl"), QStringList{QStringLiteral("load-module")} + microphoneModule)
        && run(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), QStringLiteral("mic")});
}

// How many clients record now; -1 when the server cannot be asked, which is not the same as 0.
int JourneyDesktop::recordingStreams() const
{
    QString list;
    if (!run(QStringLiteral("pactl"),
             {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}, &list))
        return -1;
    // With two lines, one whose third field is 57 and one where it is "-", the sum is 1.
    int streams = 0;
    // Index, source, client, driver: the microphone's own stream from the room has no client.
    for (const QString &line : list.split(u'\n', Qt::SkipEmptyParts))
        streams += line.split(u'\t').value(2) != u"-";
    return streams;
}
