#pragma once

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The keys of a desktop entry's [Desktop Entry] group, as the desktop reads
// them; empty when the file is missing or does not start with that group.
inline QMap<QString, QString> desktopEntryKeys(const QString &path)
{
    QMap<QString, QString> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.value(0) != QLatin1String("[Desktop Entry]"))
        return found;
    for (const QString &line : lines.mid(1)) {
        if (line.startsWith(u'['))
            break;
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            found.insert(line.left(equals), line.mid(equals + 1));
    }
    return found;
}

// What a checker of the desktop's files (desktop-file-validate, appstreamcli)
// said against `arguments`, and whether it passed them.
struct CheckerVerdict
{
    bool passed = false;
    QString said;
};

inline CheckerVerdict runChecker(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {false, tool + QStringLiteral(" is missing: tools/setup.sh installs it")};
    QProcess process;
    // The test's preloads (the sanitizer's runtime, pam_wrapper) are for the
    // program under test; appstreamcli hangs under them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000))
        return {false, tool + QStringLiteral(" did not finish")};
    const QString said = QString::fromUtf8(process.readAll()).trimmed();
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, said};
}
