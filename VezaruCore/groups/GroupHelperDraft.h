#pragma once
#include "groups/GroupAgentDraft.h"

#include <QObject>
#include <QStringList>

// The add-helper form as a sheet holds it while it is open: the choice being
// made (kind, autonomy, the drawn name, what the person typed) and how the
// last add went (busy, the sentence, whether it was a name clash). The name
// shown is the name sent, typed or drawn. GroupHelpersArea sends it.
class GroupHelperDraft : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int kind READ kind NOTIFY draftChanged)
    Q_PROPERTY(int autonomy READ autonomy WRITE setAutonomy NOTIFY draftChanged)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY draftChanged)
    Q_PROPERTY(QString rolled READ rolled NOTIFY draftChanged)
    Q_PROPERTY(QString shownName READ shownName NOTIFY draftChanged)
    Q_PROPERTY(bool isTyped READ isTyped NOTIFY draftChanged)
    Q_PROPERTY(bool nameBroken READ nameBroken NOTIFY draftChanged)
    Q_PROPERTY(bool nameOk READ nameOk NOTIFY draftChanged)
    Q_PROPERTY(QString kindPurpose READ kindPurpose NOTIFY draftChanged)
    Q_PROPERTY(QString autonomyNote READ autonomyNote NOTIFY draftChanged)
    Q_PROPERTY(QStringList kindTitles READ kindTitles CONSTANT)
    Q_PROPERTY(QStringList autonomyLabels READ autonomyLabels CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY stateChanged)
    Q_PROPERTY(bool clash READ clash NOTIFY stateChanged)

public:
    explicit GroupHelperDraft(GroupAgentDraft::Pick pick = &GroupAgentDraft::randomPick, QObject *parent = nullptr);

    const GroupAgentDraft &draft() const { return m_draft; }
    int kind() const { return int(GroupAgentKind::Value(m_draft.kind)); }
    int autonomy() const { return int(AgentAutonomy::Value(m_draft.autonomy)); }
    void setAutonomy(int autonomy);
    const QString &typed() const { return m_draft.typed; }
    // A change of the typed name takes back a name clash and its sentence.
    void setTyped(const QString &typed);
    const QString &rolled() const { return m_draft.rolled; }
    // The name the helper gets: the typed one trimmed, else the drawn one.
    QString shownName() const { return m_draft.name(); }
    bool isTyped() const { return m_draft.isTyped(); }
    bool nameBroken() const { return isTyped() && !nameOk(); }
    bool nameOk() const { return m_draft.check() == GroupAgentDraft::Check::ok; }
    QString kindPurpose() const;
    QString autonomyNote() const;
    static QStringList kindTitles();
    static QStringList autonomyLabels();
    bool busy() const { return m_busy; }
    const QString &problem() const { return m_problem; }
    bool clash() const { return m_clash; }

    // A fresh draft: kind blank, waits for a tap, a drawn name, nothing typed, no sentence.
    Q_INVOKABLE void start();
    // Empties the typed name and draws another name of the kind.
    Q_INVOKABLE void reroll();
    // Another kind draws a name from its pool; the same kind changes nothing.
    Q_INVOKABLE void pickKind(int kind);

    // For the sender.
    void beginSend();
    void endSend(bool clash, const QString &problem);

Q_SIGNALS:
    void draftChanged();
    void stateChanged();
    // The helper was added; the sheet closes.
    void added();

private:
    void setDraft(const GroupAgentDraft &draft);

    GroupAgentDraft::Pick m_pick;
    GroupAgentDraft m_draft;
    bool m_busy = false;
    QString m_problem;
    bool m_clash = false;
};
