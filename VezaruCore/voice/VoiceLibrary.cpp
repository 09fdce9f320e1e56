#include "voice/VoiceLibrary.h"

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

Entries load()
{
    // The installed copy first; a build's own program finds its build's copy.
    const QStringList paths{QStringLiteral(VEZARU_VOICE_MODULE_INSTALLED), QStringLiteral(VEZARU_VOICE_MODULE_BUILT)};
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
