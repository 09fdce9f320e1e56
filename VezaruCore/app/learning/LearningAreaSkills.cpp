// The taught-skills page: its state, its sentences, the versions whose text
// is open, and its changes (one at a time, each followed by a whole reload).
#include "app/learning/LearningArea.h"
#include "base/Spawn.h"

LearningArea::Showing LearningArea::skillsState() const
{
    return listPageState(m_skillsFailed, m_skillsAnswered, m_skillsOn, m_skills->count() == 0);
}

QString LearningArea::skillsIntro() const
{
    return QStringLiteral("Say \"learn how I do...\" and walk ") + assistantName(false)
        + QStringLiteral(" through it. Each lesson becomes a draft you can read here. Nothing runs until you turn a "
                         "version on, and every run waits for you until three look right.");
}

QString LearningArea::skillsEmptyText() const
{
    return QStringLiteral("No skills yet. Tell ") + assistantName(false)
        + QStringLiteral(" \"learn how I do my weekly summary\" (or any task) and walk it through the steps.");
}

// A page opened afresh starts with nothing sent, no failure and no text open;
// it keeps the skills read last until its own load answers.
void LearningArea::beginSkillsPage()
{
    m_skillBusy.clear();
    m_skillError.clear();
    m_openVersions.clear();
    Q_EMIT skillsChanged();
}

// While no text is open, every skill without a version on shows its newest
// version's text; once the person opened or closed one, loads leave them be.
void LearningArea::openNewestTexts(const TaughtSkillsPayload &payload)
{
    if (!m_openVersions.isEmpty())
        return;
    for (const TaughtSkillsPayload::Skill &skill : payload.skills)
        if (!skill.activeV && skill.latestV)
            m_openVersions << TaughtSkillsPayload::Skill::versionKey(skill.slug, *skill.latestV);
}

void LearningArea::toggleVersionText(const QString &key)
{
    if (!m_openVersions.removeOne(key))
        m_openVersions << key;
    Q_EMIT skillsChanged();
}

void LearningArea::teachTask()
{
    Q_EMIT conversationWanted(QStringLiteral("Learn how I do "));
}

void LearningArea::askSkill(const QString &slug, bool dry)
{
    const int row = m_skills->indexOf(slug);
    if (row < 0)
        return;
    const TaughtSkillsPayload::Skill &skill = m_skills->rows().at(row);
    Q_EMIT conversationWanted(dry ? skill.dryRunRequest() : skill.runRequest());
}

void LearningArea::turnSkill(const QString &slug, bool on)
{
    sendSkillChange(slug + (on ? QStringLiteral(":on") : QStringLiteral(":off")),
                    TaughtSkillsPayload::toggleBody(slug, on));
}

void LearningArea::turnOnVersion(const QString &slug, int version)
{
    const int row = m_skills->indexOf(slug);
    if (row < 0)
        return;
    const TaughtSkillsPayload::Skill &skill = m_skills->rows().at(row);
    const std::optional<TaughtSkillsPayload::Version> chosen = skill.version(version);
    if (!chosen)
        return;
    sendSkillChange(TaughtSkillsPayload::Skill::versionKey(slug, version),
                    TaughtSkillsPayload::activateBody(slug, version, chosen->hash, skill.isBehind(*chosen)));
}

void LearningArea::judgeRun(const QString &run, bool ok)
{
    sendSkillChange(run + (ok ? QStringLiteral(":ok") : QStringLiteral(":not")),
                    TaughtSkillsPayload::reviewBody(run, ok));
}

void LearningArea::sendSkillChange(const QString &key, JSONValue::Object body)
{
    // The buttons are disabled while one runs; this catches a second click
    // that lands before they are.
    if (!m_skillBusy.isEmpty())
        return;
    m_skillBusy = key;
    m_skillError.clear();
    Q_EMIT skillsChanged();
    spawn(runSkillChange(this, m_generation, key, sendTaughtSkill(std::move(body))));
}

QCoro::Task<> LearningArea::runSkillChange(Self self, int generation, QString key, QCoro::Task<bool> write)
{
    const bool ok = co_await std::move(write);
    if (!self || self->m_generation != generation)
        co_return;
    self->m_skillBusy.clear();
    if (!ok)
        self->m_skillError = QStringLiteral("That did not go through. Try again in a moment.");
    Q_EMIT self->skillsChanged();
    Q_EMIT self->changed(QStringLiteral("skill"), key, ok);
    if (ok)
        self->loadSkills();
}
