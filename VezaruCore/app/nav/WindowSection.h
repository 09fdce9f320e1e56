#pragma once
#include "app/nav/AppState.h"
#include "app/nav/Route.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

// The sections of the main window, in sidebar order, with their titles,
// symbols and key equivalents ("1" to "4").
using WindowSection = AppNav::Section;

namespace WindowSections {
const QList<WindowSection> &all();
QString rawValue(WindowSection section);
// Exact raw values only.
std::optional<WindowSection> fromRaw(const QString &raw);
QString title(WindowSection section);
QString symbol(WindowSection section);
QChar key(WindowSection section);
std::optional<WindowSection> fromKey(QChar key);

// The navigation state a section is read from and written to.
struct Navigation
{
    bool showAccount = false;
    bool homeAvailable = false;
    AppTab selectedTab = AppTab::Today;
    QList<Route> route;
};
// The section the window shows, read from the account flag, the layout, the
// selected tab and the home route; it has no storage of its own.
WindowSection current(const Navigation &navigation);
// The navigation that makes `section` current: the account flag, and in the
// home layout the route, else the tab (each none when it stays as it is).
struct Choice
{
    bool showAccount = false;
    std::optional<QList<Route>> route;
    std::optional<AppTab> tab;
};
Choice choose(WindowSection section, bool homeAvailable);
} // namespace WindowSections
