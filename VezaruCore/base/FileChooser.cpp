/*
 * Builds requests for opening and saving files, and gives choosers a starting folder, a filter
 * text and a way to deliver their answer. The answer is queued on the application object, so the
 * callback runs from the event loop, after the code that asked has returned.
 */
#include "base/FileChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QStandardPaths>

FileRequest FileRequest::open(const QString &title, const QList<FileKind> &kinds, bool multiple)
{
    FileRequest request;
    request.title = title;
    request.kinds = kinds;
    request.multiple = multiple;
    return request;
}

FileRequest FileRequest::save(const QString &title, const QString &folder, const QString &suggestedName)
{
    FileRequest request;
    request.mode = Mode::Save;
    request.title = title;
    request.folder = folder;
    request.suggestedName = suggestedName;
    return request;
}

QString FileChooser::downloadsFolder()
{
    // Qt answers the home folder itself when the person's Downloads is unknown.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The configured folder may not exist on disk, so that case falls back to home too.
    return downloads.isEmpty() || !QDir(downloads).exists() ? QDir::homePath() : downloads;
}

QString FileChooser::filterText(const FileKind &kind)
{
    // A kind "Images" with "*.png" and "*.jpg" becomes "Images (*.png *.jpg)".
    return kind.name + QStringLiteral(" (") + kind.patterns.join(u' ') + u')';
}

void FileChooser::finishLater(QObject *context, Done done, FileChoice choice)
{
    // The context may be destroyed while the call is queued, so it is checked on delivery; the
    // choice is then dropped, as it is for a null context.
    QPointer<QObject> alive(context);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alive, done = std::move(done), choice = std::move(choice)] {
            if (alive && done)
                done(choice);
        },
        Qt::QueuedConnection);
}
