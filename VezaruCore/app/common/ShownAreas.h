#pragma once

class ConversationArea;
class DraftsArea;
class GoalsArea;
class HomeArea;
class SpeechEngine;

// The areas the window's views are made over. QML makes a card's or a page's
// state with no arguments, so it finds its area here; the root names them
// when it becomes the window's model. A view includes only its own area's
// header to use what it finds. None until then, and none once the root is gone.
namespace ShownAreas {
struct Areas
{
    DraftsArea *drafts = nullptr;
    GoalsArea *goals = nullptr;
    HomeArea *home = nullptr;
    ConversationArea *conversation = nullptr;
    SpeechEngine *speech = nullptr;
};

void set(const Areas &areas);
DraftsArea *drafts();
GoalsArea *goals();
HomeArea *home();
ConversationArea *conversation();
SpeechEngine *speech();
} // namespace ShownAreas
