#pragma once
#include "TrayHost.h"

#include <QDBusConnection>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A person's desktop of the test's own: a virtual X screen, a private D-Bus
// session with an unlocked Secret Service and the accessibility bus (started
// by D-Bus activation on the first question), a sound server whose default
// source is a microphone that hears what plays into a silent sink, a home
// with the usual folders, a browser that notes each address it is asked to
// open, and, when asked for, a tray and the desktop portal.
class JourneyDesktop
{
public:
    struct Options
    {
        bool sound = false;
        bool tray = false;
        // The XDG desktop portal with its GTK backend, started by D-Bus
        // activation as on a real desktop; it reads the desktop's settings
        // (GSettings through dconf, kept in the home). Without it no portal
        // answers on this bus.
        bool portal = false;
    };

    JourneyDesktop();
    ~JourneyDesktop();
    Q_DISABLE_COPY_MOVE(JourneyDesktop)

    bool start(const Options &options);
    QString error() const { return m_error; }

    QString display() const { return m_display; }
    QDBusConnection bus() const { return m_bus; }
    // The person's home; its Downloads folder is where saved files go first.
    QString home() const;
    QString downloads() const;
    // Where a file of the test's own goes.
    QString scratch(const QString &name) const;
    // Puts a file of the person's at `path` (in their home) with `bytes`.
    static bool writeFile(const QString &path, const QByteArray &bytes);
    // The addresses the browser was asked to open, in order.
    QStringList openedInBrowser() const;
    // The sound server's socket, for a program that plays into it.
    QString soundServer() const;
    // The tray (a StatusNotifier host); none unless asked for.
    const TrayHost *tray() const { return m_tray.get(); }

    // What a program started on this desktop sees: the screen, the bus, the
    // home and its folders, the sound server and the browser.
    QProcessEnvironment environment() const;
    // The same for the desktop's own services (and a screen reader): no preloads of the test's.
    QProcessEnvironment plain() const;
    // The file a service named `name` writes its log to.
    QString logFile(const QString &name) const;
    // Runs a helper program (xdotool, paplay) on this desktop and waits for it.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr) const;
    // Real key and pointer events through the X server's test extension.
    bool xdo(const QStringList &arguments) const;
    // Sets a desktop setting as the desktop's own settings do (`gsettings set`).
    bool setSetting(const QString &schema, const QString &key, const QString &value) const;
    // What the X screen shows now; null when it cannot be read.
    QImage screen() const;

    // Speaks `sentence` in US English into a sound file (espeak-ng).
    bool speak(const QString &sentence, const QString &wav) const;
    // Plays a sound file into the room, where the default source hears it as
    // a microphone beside a loudspeaker would; returns once the player runs.
    bool play(const QString &wav);
    // Unplugs the microphone, or plugs it back in: the sound server's source
    // goes, leaving only the room's monitor, or comes back as the default.
    bool plugMicrophone(bool in);
    // The streams programs record from the sound server now; -1 when it does not answer.
    int recordingStreams() const;

private:
    bool startScreen();
    bool startBus(bool portal);
    bool startKeyring();
    bool startSound();
    bool startTray();
    QProcess *spawn(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
                    bool keepOutput = false);
    QTemporaryDir m_dir;
    QString m_error;
    QString m_display;
    QString m_busAddress;
    QDBusConnection m_bus;
    bool m_sound = false;
    std::vector<std::unique_ptr<QProcess>> m_services;
    std::unique_ptr<TrayHost> m_tray;
};
