#pragma once
#include "session/FirstRun.h"
#include "session/FirstRunStage.h"

#include <QString>

#include <optional>

// What the first-run screens show for the step on screen: the welcome, the
// setting-up orb's lines, the intro cards and the texts of the three steps
// that stop setting up. Every text is empty (or the neutral number) on a step
// that does not show it.
class FirstRunScreen
{
public:
    explicit FirstRunScreen(std::optional<FirstRunStage> step) : m_step(std::move(step)) {}

    QString welcomeName() const;
    QString welcomeTitle() const;
    QString stageFailure() const;
    QString seatStatus() const;
    QString seatStage() const;
    int etaSeconds() const; // -1 when none is known
    // The line under the orb while setting up, for the view's tick count.
    QString setupLine(int tick) const;
    int introIndex() const;
    static int introCount();
    // The intro card on screen; the first one on any other step.
    FirstRun::Card introCard() const;
    QString stopTitle() const;
    QString stopBody() const;
    QString stopAction() const;
    QString stopLeave() const;
    QString stopLeaveHint() const;

private:
    bool is(FirstRunStage::Kind kind) const { return m_step && m_step->kind == kind; }

    const std::optional<FirstRunStage> m_step;
};
