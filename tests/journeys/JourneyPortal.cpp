// The desktop portal's file chooser, as a person meets it on a desktop with
// the portal: the GTK backend's dialog, a program of its own.
#include "Journey.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

qint64 Journey::portalPid() const
{
    const QDBusReply<uint> pid
        = desktop.bus().interface()->servicePid(QStringLiteral("org.freedesktop.impl.portal.desktop.gtk"));
    return pid.isValid() ? qint64(pid.value()) : 0;
}

AtspiTree Journey::portalTree()
{
    const qint64 pid = portalPid();
    if (!pid)
        return {};
    if (m_portalRoot.isNull())
        m_portalRoot = atspi.application(pid);
    AtspiTree now = m_portalRoot.isNull() ? AtspiTree() : atspi.read(m_portalRoot);
    if (now.isEmpty())
        m_portalRoot = {}; // not registered yet, or started again
    return now;
}

QString Journey::portalWindow(const QString &title) const
{
    const qint64 pid = portalPid();
    if (!pid)
        return {};
    for (const auto &[id, name] : windows(pid)) {
        if (name == title)
            return id;
    }
    return {};
}

int Journey::portalField(const AtspiTree &tree, const QString &title)
{
    const int chooser = tree.find(title, QStringLiteral("file chooser"));
    if (chooser < 0)
        return -1;
    const int at = tree.focused();
    return at >= 0 && tree.isBelow(at, chooser) && tree.nodes.at(at).role == QLatin1String("text") ? at : -1;
}

bool Journey::waitPortalChooser(const QString &title, int ms)
{
    QString window;
    AtspiTree portal;
    const bool shows = waitFor(
        QStringLiteral("the portal's chooser “%1”").arg(title),
        [&](const AtspiTree &) {
            portal = portalTree();
            window = portalWindow(title);
            saw(portal.isEmpty() ? QStringLiteral("no chooser of the portal's on the accessibility bus")
                                 : QStringLiteral("the portal shows: ") + portal.spoken().left(400));
            return !window.isEmpty() && portal.find(title, QStringLiteral("file chooser")) >= 0;
        },
        ms);
    if (!shows)
        return false;
    // A click on the dialog gives it the keyboard; there is no window manager to.
    if (!desktop.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}))
        return fail(QStringLiteral("the portal's chooser “%1” did not take the keyboard").arg(title));
    return waitFor(QStringLiteral("the portal's chooser “%1” to have the keyboard").arg(title), [&](const AtspiTree &) {
        portal = portalTree();
        const int chooser = portal.find(title, QStringLiteral("file chooser"));
        const int focused = portal.focused();
        saw(focused < 0 ? QStringLiteral("nothing of the portal's has the keyboard")
                        : portal.nodes.at(focused).label());
        return chooser >= 0 && focused >= 0 && portal.isBelow(focused, chooser);
    });
}

bool Journey::portalChooserGone(const QString &title, const QString &over)
{
    if (!waitFor(QStringLiteral("the portal's chooser “%1” to go").arg(title), [&](const AtspiTree &) {
            return portalTree().find(title, QStringLiteral("file chooser")) < 0 && portalWindow(title).isEmpty();
        }))
        return false;
    // A window manager gives the keyboard to the window a dialog stood over
    // as it goes; this desktop has none, so the step does. A dialog over no
    // window leaves the keyboard nowhere.
    return over.isEmpty() || desktop.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), over})
        || fail(QStringLiteral("the window the chooser stood over did not take the keyboard back"));
}

bool Journey::chooseInPortal(const QString &title, const QString &typed, bool locate)
{
    if (!waitPortalChooser(title))
        return false;
    const QString over = portalChooserOver(title);
    if (locate && !key(QStringLiteral("ctrl+l")))
        return false;
    AtspiRef field;
    if (!waitFor(QStringLiteral("a field of the portal's chooser “%1” to have the keyboard").arg(title),
                 [&](const AtspiTree &) {
                     const AtspiTree portal = portalTree();
                     const int at = portalField(portal, title);
                     if (at >= 0)
                         field = portal.nodes.at(at).ref;
                     return at >= 0;
                 }))
        return false;
    if (!key(QStringLiteral("ctrl+a")) || !type(typed))
        return false;
    if (!waitFor(QStringLiteral("the portal's field to hold “%1”").arg(typed), [&](const AtspiTree &) {
            const QString now = atspi.text(field);
            saw(QStringLiteral("it holds “%1”").arg(now));
            return now == typed;
        }))
        return false;
    // On a busy machine the location field's completion, which comes up as
    // the folder loads, may take the first Return; a person presses again.
    // Again only while the chooser still shows with the typed path, so no
    // Return reaches whatever has the keyboard once it has gone.
    for (int press = 0; press < 2; ++press) {
        if (!key(QStringLiteral("Return")))
            return false;
        QElapsedTimer moment;
        moment.start();
        bool stays = true;
        while (stays && moment.elapsed() < 3000) {
            QTest::qWait(100);
            const AtspiTree portal = portalTree();
            const int at = portalField(portal, title);
            stays = at >= 0 && portal.nodes.at(at).ref == field && atspi.text(field) == typed;
        }
        if (!stays)
            break;
    }
    return portalChooserGone(title, over);
}

bool Journey::cancelPortal(const QString &title)
{
    if (!waitPortalChooser(title))
        return false;
    const QString over = portalChooserOver(title);
    return key(QStringLiteral("Escape")) && portalChooserGone(title, over);
}

QString Journey::portalChooserOver(const QString &title)
{
    const QString window = portalWindow(title);
    QString said;
    if (window.isEmpty()
        || !desktop.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_TRANSIENT_FOR")},
                        &said))
        return {};
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1400007"; xdotool names windows in decimal.
    static const QRegularExpression id(QStringLiteral("# (0x[0-9a-fA-F]+)"));
    const QRegularExpressionMatch match = id.match(said);
    bool ok = false;
    const qulonglong over = match.hasMatch() ? match.captured(1).toULongLong(&ok, 16) : 0;
    return ok ? QString::number(over) : QString();
}

QString Journey::mainWindowId()
{
    for (const auto &[id, name] : windows()) {
        if (name == windowTitle())
            return id;
    }
    return {};
}
