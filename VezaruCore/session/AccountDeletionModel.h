#pragma once
#include "session/AccountDeletionService.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

// Drives deleting the account from its sheet: explain, e-mail a code, take
// the code and the typed word, delete, show how it ended. Never throws: every
// failure becomes `problem` and a step to go on from. Main thread.
class AccountDeletionModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Step step READ stepKind NOTIFY stepChanged)
    Q_PROPERTY(QString sentTo READ sentTo NOTIFY stepChanged)
    Q_PROPERTY(bool deleted READ isDeleted NOTIFY stepChanged)
    Q_PROPERTY(QString doneMessage READ doneMessage NOTIFY stepChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)
    Q_PROPERTY(bool hasProblem READ hasProblem NOTIFY problemChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString warning READ warning CONSTANT)
    Q_PROPERTY(QStringList whatGoes READ whatGoes CONSTANT)
    Q_PROPERTY(QString codeNote READ codeNote CONSTANT)
    Q_PROPERTY(QString doneTitle READ doneTitle CONSTANT)
    Q_PROPERTY(QString doneBody READ doneBody CONSTANT)
    Q_PROPERTY(QString confirmWord READ confirmWord CONSTANT)
public:
    enum class Step { Explain, SendingCode, EnterCode, Deleting, Done };
    Q_ENUM(Step)

    // Where the flow stands, with what the step carries.
    struct StepState
    {
        Step kind = Step::Explain;
        QString sentTo; // EnterCode
        std::optional<AccountDeletionOutcome> outcome; // Done
        bool operator==(const StepState &) const = default;

        static StepState explain() { return {}; }
        static StepState sendingCode() { return {Step::SendingCode, {}, std::nullopt}; }
        static StepState enterCode(QString sentTo) { return {Step::EnterCode, std::move(sentTo), std::nullopt}; }
        static StepState deleting() { return {Step::Deleting, {}, std::nullopt}; }
        static StepState done(AccountDeletionOutcome outcome) { return {Step::Done, {}, std::move(outcome)}; }
    };

    using PersonTokenSource = std::function<QCoro::Task<std::optional<QString>>()>;
    using SeatTokenSource = std::function<std::optional<QString>()>;
    using SavePersonToken = std::function<QCoro::Task<>(QString)>;
    using OnDeleted = std::function<QCoro::Task<>()>;

    AccountDeletionModel(AccountDeletionServicePtr service, PersonTokenSource personToken, SeatTokenSource seatToken,
                         SavePersonToken savePersonToken, OnDeleted onDeleted, QObject *parent = nullptr);

    const StepState &step() const { return m_step; }
    Step stepKind() const { return m_step.kind; }
    QString sentTo() const { return m_step.sentTo; }
    bool isDeleted() const;
    QString doneMessage() const;
    const std::optional<QString> &problem() const { return m_problem; }
    QString problemText() const { return m_problem.value_or(QString()); }
    bool hasProblem() const { return m_problem.has_value(); }
    // The person token resolved for this deletion, once known.
    const std::optional<QString> &token() const { return m_token; }

    // Asks for a code ("Email me a code", "Send a new code").
    QCoro::Task<> sendCode();
    // True only on EnterCode with a code-like code and the confirm word typed.
    Q_INVOKABLE bool canDelete(const QString &code, const QString &typed) const;
    // Deletes; runs onDeleted after a deletion that ended in deleted.
    QCoro::Task<> deleteAccount(QString code, QString typed);

    // For the sheet: the same, without waiting.
    Q_INVOKABLE void startSendCode() { sendCode(); }
    Q_INVOKABLE void startDelete(const QString &code, const QString &typed) { deleteAccount(code, typed); }

    static QString title();
    static QString warning();
    static QStringList whatGoes();
    static QString codeNote();
    static QString doneTitle();
    static QString doneBody();
    static QString confirmWord();

Q_SIGNALS:
    void stepChanged();
    void problemChanged();

private:
    QCoro::Task<APIResult<QString>> resolvePersonToken();
    void setStep(StepState step);
    void setProblem(std::optional<QString> problem);

    AccountDeletionServicePtr m_service;
    PersonTokenSource m_personToken;
    SeatTokenSource m_seatToken;
    SavePersonToken m_savePersonToken;
    OnDeleted m_onDeleted;
    StepState m_step;
    std::optional<QString> m_problem;
    std::optional<QString> m_token;
};
