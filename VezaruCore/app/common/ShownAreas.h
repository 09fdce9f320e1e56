#pragma once
#include <functional>

class ConversationArea;
class DraftsArea;
class Route;
class GoalsArea;
class GroupsModel;
class HomeArea;
class QSettings;
class SpeechEngine;

// The areas the window's views are made over. QML makes a card's or a page's
// state with no arguments, so it finds its area here; the root names them
// when it becomes the window's model. A view includes only its own area's
// header to use what it finds. None until then, and none once the root is gone.
// The groups' views also open pages (the window's navigation is the root's)
// and keep the page's own choices in the defaults.
namespace ShownAreas {
struct Areas
{
    DraftsArea *drafts = nullptr;
    GoalsArea *goals = nullptr;
    HomeArea *home = nullptr;
    ConversationArea *conversation = nullptr;
    SpeechEngine *speech = nullptr;
    GroupsModel *groups = nullptr;
    QSettings *defaults = nullptr;
    std::function<void(const Route &)> open;
};

void set(const Areas &areas);
DraftsArea *drafts();
GoalsArea *goals();
HomeArea *home();
ConversationArea *conversation();
SpeechEngine *speech();
GroupsModel *groups();
QSettings *defaults();
// Opens the route in the window; nothing without a root.
void open(const Route &route);
} // namespace ShownAreas
