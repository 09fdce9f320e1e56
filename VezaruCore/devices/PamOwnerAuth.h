#pragma once
#include "devices/OwnerAuth.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

class PamRun;

// Owner authentication by the computer's own PAM stack: the current user's
// password, checked by pam_authenticate and pam_acct_mgmt on a worker thread.
// PAM's prompts surface as this object's prompt properties.
class PamOwnerAuth : public OwnerAuth
{
    Q_OBJECT
public:
    struct Options
    {
        // Services tried in order; the first whose file exists and whose
        // stack asks this user for a secret is used.
        QStringList services{QStringLiteral("vezaru"), QStringLiteral("other"), QStringLiteral("login")};
        QStringList configDirs{QStringLiteral("/etc/pam.d"), QStringLiteral("/usr/lib/pam.d")};
        // Empty: the user this process runs as.
        QString user;
    };

    explicit PamOwnerAuth(QObject *parent = nullptr);
    PamOwnerAuth(Options options, QObject *parent = nullptr);
    ~PamOwnerAuth() override;

    LockPolicy::Biometry availability() const override { return m_availability; }
    QCoro::Task<LockPolicy::Biometry> refreshAvailability() override;
    QCoro::Task<Outcome> evaluate(QString reason, QString cancelTitle) override;

    // The service that authenticated last, or empty before a successful check.
    QString service() const { return m_service; }
    // The candidates whose service file exists, in order.
    static QStringList installedServices(const QStringList &services, const QStringList &configDirs);

public Q_SLOTS:
    void answer(const QString &secret) override;
    void cancel() override;

private:
    std::shared_ptr<PamRun> startRun(const QString &service, bool ask);
    void forget(const std::shared_ptr<PamRun> &run);
    void showPrompt(const QString &text, bool echoes);
    void setAvailability(LockPolicy::Biometry availability);

    Options m_options;
    QString m_user;
    QString m_service;
    LockPolicy::Biometry m_availability = LockPolicy::Biometry::none;
    // Whether a service's stack asks this user for a secret, as probed.
    QHash<QString, bool> m_asksSecret;
    std::vector<std::shared_ptr<PamRun>> m_runs;
    std::shared_ptr<PamRun> m_asking;
};
