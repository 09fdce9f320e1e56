#pragma once
#include "learning/CorrectionRulesPayload.h"
#include "learning/MemoryFactsPayload.h"
#include "learning/TaughtSkillsPayload.h"
#include "learning/TrustPayload.h"

#include <QByteArray>
#include <QCoroTask>

#include <optional>

class APIClient;

// The reads and writes of the rules, skills and trust pages over the service
// client. Every read answers nothing on any failure (the pages show their own
// failure state); every write answers whether the service accepted it. The
// caller checks the lock and the session first and keeps the client alive
// for the call. Main thread.
namespace LearningCalls {

// GET "memory-facts", decoded.
QCoro::Task<std::optional<MemoryFactsPayload>> memoryFacts(APIClient *api);
// POST "memory-stage": keep or reject a held note. Nothing is sent for an empty id.
QCoro::Task<bool> decideMemoryStage(APIClient *api, QString id, bool keep);

// GET "correction-rules", decoded.
QCoro::Task<std::optional<CorrectionRulesPayload>> correctionRules(APIClient *api);
// POST "correction-rule": turn a rule on or off. Nothing is sent for an empty id.
QCoro::Task<bool> setCorrectionRule(APIClient *api, QString id, bool activate);

// GET "taught-skills", decoded.
QCoro::Task<std::optional<TaughtSkillsPayload>> taughtSkills(APIClient *api);
// POST "taught-skill" with one ready-made body of TaughtSkillsPayload.
QCoro::Task<bool> setTaughtSkill(APIClient *api, JSONValue::Object body);

// GET "trust" without an entity tag, so the answer is always whole.
QCoro::Task<std::optional<TrustPayload>> trust(APIClient *api);
// The signed activity record of the last 30 or 90 days, byte for byte as the
// service sent it: re-encoding would break its signature.
QCoro::Task<std::optional<QByteArray>> trustExport(APIClient *api, int days);
// The public key that checks the record's signature, as sent.
QCoro::Task<std::optional<QByteArray>> trustKey(APIClient *api);

} // namespace LearningCalls
