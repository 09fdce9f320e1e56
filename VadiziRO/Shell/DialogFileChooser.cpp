/*
 * Builds a fresh file dialog for each request, set up for saving or opening, and hands the outcome
 * to the caller's callback when the dialog finishes. Each dialog's finish handler shares the last
 * opened folder with the chooser, so a later open request without a folder starts there. A
 * cancelled dialog calls back too, with no URLs.
 */
#include "Shell/DialogFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>

void DialogFileChooser::choose(const FileRequest &request, QObject *context, Done done)
{
    // A QFileDialog is a widget and cannot exist without a QApplication, so the request ends here.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        finishLater(context, std::move(done), {{}, true});
        return;
    }
    auto *dialog = new QFileDialog(nullptr, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Without a folder the dialog would open in the program's working folder.
    const bool saving = request.mode == FileRequest::Mode::Save;
    QString folder = request.folder;
    // A save request without a folder skips the remembered one and starts in the home folder.
    if (folder.isEmpty() && !saving)
        folder = *m_lastOpened;
    // The remembered folder may be gone by now; home also stands in for that.
    dialog->setDirectory(folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder);
    if (saving) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(request.suggestedName);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        QStringList filters;
        for (const FileKind &kind : request.kinds)
            filters << filterText(kind);
        if (!filters.isEmpty())
            dialog->setNameFilters(filters);
    }
    // The widget dialog reports its choice only through its file signals,
    // never its URL ones; the selection read when it finishes is the same
    // for both kinds of dialog.
    QPointer<QObject> alive(context);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, alive, saving, last = m_lastOpened, done = std::move(done)](int result) {
                         FileChoice choice;
                         if (result == QDialog::Accepted)
                             choice.urls = dialog->selectedUrls();
                         // Opening /a/b/c.txt stores /a/b; a save, a cancel or a remote URL leaves
                         // the folder as it was.
                         if (!saving && !choice.urls.isEmpty() && choice.urls.first().isLocalFile())
                             *last = QFileInfo(choice.urls.first().toLocalFile()).absolutePath();
                         // The context may be destroyed while the dialog is open; the callback is
                         // then dropped.
                         if (alive && done)
                             done(choice);
                     });
    // winId() forces the native window into being; before that windowHandle() can be null, and the
    // dialog could not be tied to the focused window.
    dialog->winId();
    if (QWindow *over = QGuiApplication::focusWindow(); over && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(over);
    dialog->open();
}
