#pragma once
#include "app/nav/AppNav.h"
#include "decisions/EditRequest.h"
#include "session/Session.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

// The small value types of the application model: tabs, sheets, the step being
// moved, toasts and the progress of each sign-in path.

// A tab of the tab layout, in tab-bar order.
using AppTab = AppNav::Tab;

namespace AppTabs {
QString rawValue(AppTab tab);
// Exact raw values only ("Today" gives none).
std::optional<AppTab> fromRaw(const QString &raw);
QString title(AppTab tab);
QString symbol(AppTab tab);
const QList<AppTab> &all();
} // namespace AppTabs

// A sheet over the home layout; one at a time.
struct HomeSheet
{
    // Never None: that is the model without a sheet.
    using Kind = AppNav::Sheet;
    Kind kind = Kind::Waiting;
    QString payload; // draft id or goal id; empty for the others

    static HomeSheet readApprove(const QString &pid) { return {Kind::ReadApprove, pid}; }
    static HomeSheet addStep(const QString &goalId) { return {Kind::AddStep, goalId}; }
    static HomeSheet goalSettings(const QString &goalId) { return {Kind::GoalSettings, goalId}; }
    static HomeSheet of(Kind kind) { return {kind, {}}; }
    // "read/<pid>", "waiting", "add/<goal>", "new", "settings/<goal>", "wins", "learned",
    // "rules", "trust", "taught".
    QString id() const;
    bool operator==(const HomeSheet &) const = default;
};

// One step of one goal's plan.
struct StepRef
{
    QString goalId;
    QString taskId;
    QString id() const { return goalId + u'/' + taskId; }
    bool operator==(const StepRef &) const = default;
};

// The "One moment" mark beside a control whose tap was held back. A second
// hold-back of the same control is a new nudge (new token).
struct Nudge
{
    QString id; // the control's tap key, such as "approve/<draft id>"
    QUuid token;
    bool operator==(const Nudge &) const = default;
};

// The short message over the window. Two toasts are the same toast when their
// ids are; the text and tone of one toast may change, its identity not.
struct Toast
{
    enum class Tone { Info, Success, Failure };
    QUuid id;
    QString text;
    std::optional<QString> undoLabel; // only with an undo action
    Tone tone = Tone::Info;
    bool operator==(const Toast &other) const { return id == other.id; }
    static QString toneWord(Tone tone);
};

// Progress of the e-mail link request and the password sign-in.
struct SignInState
{
    enum class Kind { Sent, Failed, Idle, Sending };
    Kind kind = Kind::Idle;
    QString text; // Sent: the address; Failed: the sentence
    static SignInState idle() { return {Kind::Idle, {}}; }
    static SignInState sending() { return {Kind::Sending, {}}; }
    static SignInState sent(const QString &address) { return {Kind::Sent, address}; }
    static SignInState failed(const QString &text) { return {Kind::Failed, text}; }
    static QString word(Kind kind);
    bool operator==(const SignInState &) const = default;
};

// Progress of the browser sign-in.
struct BrowserSignInState
{
    enum class Kind { Waiting, Idle, Finishing };
    Kind kind = Kind::Idle;
    QUrl url; // Waiting only
    static BrowserSignInState idle() { return {Kind::Idle, {}}; }
    static BrowserSignInState waiting(const QUrl &url) { return {Kind::Waiting, url}; }
    static BrowserSignInState finishing() { return {Kind::Finishing, {}}; }
    static QString word(Kind kind);
    bool operator==(const BrowserSignInState &) const = default;
};

// The seat and its person token, between a ready seat and the end of the first run.
struct ReadySeat
{
    Session session;
    QString personToken;
};
