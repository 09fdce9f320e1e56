#pragma once
#include "devices/PamOwnerAuth.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

// Real PAM in tests: the pam_wrapper preload with pam_matrix, from the service
// files the test build writes (VEZARU_PAM_SERVICES, set for those tests only).
namespace PamTestUser {

inline bool underPamWrapper()
{
    return qgetenv("PAM_WRAPPER") == "1";
}

// Gives the user the test runs as `password` for the "vezaru-test" service, in
// pam_matrix's password file at `path`. Call before any PAM worker starts.
inline bool setPassword(const QString &path, const QString &password)
{
    const passwd *entry = getpwuid(getuid());
    QFile passdb(path);
    if (!entry || !passdb.open(QIODevice::WriteOnly))
        return false;
    passdb.write(QByteArray(entry->pw_name) + ':' + password.toUtf8() + ":vezaru-test\n");
    passdb.close();
    qputenv("PAM_MATRIX_PASSWD", path.toLocal8Bit());
    return true;
}

// Under pam_wrapper, gives the test's user `password` with its password file in
// `dir`; elsewhere nothing to do. For initTestCase, before any PAM worker starts.
inline bool prepare(const QTemporaryDir &dir, const QString &password)
{
    if (!underPamWrapper())
        return true;
    return dir.isValid() && setPassword(dir.filePath(QStringLiteral("passdb")), password);
}

// A check asking these services from the test's service folder.
inline PamOwnerAuth::Options options(const QStringList &services)
{
    PamOwnerAuth::Options options;
#ifdef VEZARU_PAM_SERVICES
    options.services = services;
    options.configDirs = {QStringLiteral(VEZARU_PAM_SERVICES)};
#else
    Q_UNUSED(services);
#endif
    return options;
}

} // namespace PamTestUser
