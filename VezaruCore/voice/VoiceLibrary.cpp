#include "voice/VoiceLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QStringList>

namespace {
Q_LOGGING_CATEGORY(voiceLog, "vezaru.voice")

struct Entries
{
    QFunctionPointer openMicrophone = nullptr;
    QFunctionPointer sphinxCalls = nullptr;
};

// Where the installed layout puts the module, seen from the running program;
// then, for a program of the build folder (the build's own, the tests), the
// build's copy. An installed program never loads a build folder's module,
// which may be of another version.
QStringList places()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList paths{QDir::cleanPath(programFolder + u'/' + QStringLiteral(VEZARU_VOICE_MODULE_FROM_PROGRAM))};
    const QString buildFolder = QFileInfo(QStringLiteral(VEZARU_BUILD_DIR)).canonicalFilePath();
    if (!buildFolder.isEmpty() && programFolder.startsWith(buildFolder + u'/'))
        paths.append(QStringLiteral(VEZARU_VOICE_MODULE_BUILT));
    return paths;
}

Entries load()
{
    const QStringList paths = places();
    for (const QString &path : paths) {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            continue;
        return {.openMicrophone = library.resolve("vezaruOpenMicrophone"),
                .sphinxCalls = library.resolve("vezaruSphinxCalls")};
    }
    qCWarning(voiceLog) << "the voice module was not found in" << paths;
    return {};
}

const Entries &entries()
{
    static const Entries loaded = load();
    return loaded;
}
} // namespace

QFunctionPointer VoiceLibrary::openMicrophone()
{
    return entries().openMicrophone;
}

QFunctionPointer VoiceLibrary::sphinxCalls()
{
    return entries().sphinxCalls;
}
