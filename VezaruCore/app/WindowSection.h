#pragma once
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

class AppModel;

// The sections of the main window, in sidebar order, with their titles,
// symbols and key equivalents ("1" to "4").
enum class WindowSection { Today, Goals, Talk, Account };

namespace WindowSections {
const QList<WindowSection> &all();
QString rawValue(WindowSection section);
// Exact raw values only.
std::optional<WindowSection> fromRaw(const QString &raw);
QString title(WindowSection section);
QString symbol(WindowSection section);
QChar key(WindowSection section);
std::optional<WindowSection> fromKey(QChar key);

// The section the window shows, read from the account flag, the layout, the
// selected tab and the home route; it has no storage of its own.
WindowSection current(const AppModel &model);
// Writes the navigation state that makes `section` current, closing an open
// group page first.
void choose(AppModel &model, WindowSection section);
} // namespace WindowSections
