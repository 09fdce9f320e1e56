#pragma once
#include "app/nav/AppState.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// How a toast looks and what its undo runs.
struct AppToastOptions
{
    std::optional<QString> undoLabel{}; // kept only with an undo action
    QString undoName{}; // names the action in the menu's Undo title
    bool menuUndo = true; // false keeps the menu's Undo out of this toast
    Toast::Tone tone = Toast::Tone::Info;
    std::function<QCoro::Task<>()> undo{};
};
