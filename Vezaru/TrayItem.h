#pragma once
#include <QIcon>
#include <QObject>
#include <QPointer>

#include <memory>

class PanelStatus;
class QSystemTrayIcon;
class QWindow;

// The tray item: the status glyph with its count badge, the spoken status as
// its tooltip (none while the panel is up, which it would cover), and the
// panel window beside it on a click. On a desktop without
// a tray the app works from its window, and says so once in the log.
class TrayItem : public QObject
{
    Q_OBJECT
public:
    TrayItem(PanelStatus *status, QWindow *panel, QObject *parent = nullptr);
    ~TrayItem() override;

    // The icon for a status, at the sizes trays ask for.
    static QIcon iconFor(bool live, const QString &badge);
    // What the tooltip says: the status's spoken label, with the count when there is one.
    static QString toolTipFor(const QString &accessibilityLabel, const QString &badge);
    bool shown() const { return m_tray != nullptr; }

    // Shows the panel beside the tray item, or at the pointer when the tray's place is unknown.
    void showPanel();

private:
    void update();

    QPointer<PanelStatus> m_status;
    QPointer<QWindow> m_panel;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
