#pragma once
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

class AppModel;

// The sections of the main window, in sidebar order, with their titles,
// symbols and key equivalents ("1" to "4").
enum class MacSection { Today, Goals, Talk, Account };

namespace MacSections {
const QList<MacSection> &all();
QString rawValue(MacSection section);
// Exact raw values only.
std::optional<MacSection> fromRaw(const QString &raw);
QString title(MacSection section);
QString symbol(MacSection section);
QChar key(MacSection section);
std::optional<MacSection> fromKey(QChar key);

// The section the window shows, read from the account flag, the layout, the
// selected tab and the home route; it has no storage of its own.
MacSection current(const AppModel &model);
// Writes the navigation state that makes `section` current, closing an open
// group page first.
void choose(AppModel &model, MacSection section);
} // namespace MacSections
