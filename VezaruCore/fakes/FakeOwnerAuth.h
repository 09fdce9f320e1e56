#pragma once
#include "base/OneShot.h"
#include "devices/OwnerAuth.h"

#include <QStringList>

#include <deque>
#include <optional>

// Owner authentication for the model's tests: availability and outcomes are
// scripted, and every call is written to a log the test can read.
class FakeOwnerAuth : public OwnerAuth
{
    Q_OBJECT
public:
    using OwnerAuth::OwnerAuth;
    ~FakeOwnerAuth() override;

    void setAvailability(LockPolicy::Biometry availability);
    // Outcomes handed out by the next evaluate() calls, first in first out.
    // With none queued, evaluate() opens a prompt and waits for answer(),
    // cancel() or finish().
    void queueOutcome(Outcome outcome) { m_queued.push_back(outcome); }
    // What answer() must be given to succeed; anything else fails.
    void setPassword(const QString &password) { m_password = password; }
    // Ends the open prompt with the given outcome.
    void finish(Outcome outcome);

    // "refreshAvailability", "evaluate <reason>|<cancel title>", "answer",
    // "cancel", in order. Answers are logged without their text.
    QStringList calls() const { return m_calls; }
    int evaluations() const { return m_evaluations; }

    LockPolicy::Biometry availability() const override { return m_availability; }
    QCoro::Task<LockPolicy::Biometry> refreshAvailability() override;
    QCoro::Task<Outcome> evaluate(QString reason, QString cancelTitle) override;

public Q_SLOTS:
    void answer(const QString &secret) override;
    void cancel() override;

private:
    LockPolicy::Biometry m_availability = LockPolicy::Biometry::ready;
    std::deque<Outcome> m_queued;
    QString m_password = QStringLiteral("owner");
    std::optional<OneShot<Outcome>> m_open;
    QStringList m_calls;
    int m_evaluations = 0;
};
