#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;

// A kind of file a chooser offers, by name patterns such as "*.pdf".
struct FileKind
{
    QString name;
    QStringList patterns;
};

// What a file chooser is asked for: files to open, or a place to save to.
struct FileRequest
{
    enum class Mode { Open, Save };

    Mode mode = Mode::Open;
    QString title;
    bool multiple = false; // open: more than one file at once
    QList<FileKind> kinds; // open: what is offered, the first one chosen
    QString folder; // where it starts; empty: the chooser's own choice
    QString suggestedName; // save: the name offered

    static FileRequest open(const QString &title, const QList<FileKind> &kinds, bool multiple = true);
    static FileRequest save(const QString &title, const QString &folder, const QString &suggestedName);
};

// How a chooser ended: the chosen files (none when the person cancelled), or
// `failed` when no chooser could be shown at all.
struct FileChoice
{
    QList<QUrl> urls;
    bool failed = false;
};

// The desktop's file chooser. choose() shows it and returns at once; `done`
// runs later on the main thread, once, and only while `context` lives.
class FileChooser
{
public:
    using Done = std::function<void(const FileChoice &)>;

    virtual ~FileChooser() = default;
    virtual void choose(const FileRequest &request, QObject *context, Done done) = 0;

    // Where a save starts: the person's Downloads folder, else their home.
    static QString downloadsFolder();
    // "Name (*.a *.b)", as Qt's dialogs write a kind.
    static QString filterText(const FileKind &kind);
    // Runs `done` from the event loop when `context` still lives.
    static void finishLater(QObject *context, Done done, FileChoice choice);
};
