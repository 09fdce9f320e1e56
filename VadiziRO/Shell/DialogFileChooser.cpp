#include "Shell/DialogFileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QWindow>

void DialogFileChooser::choose(const FileRequest &request, QObject *context, Done done)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        finishLater(context, std::move(done), {{}, true});
        return;
    }
    auto *dialog = new QFileDialog(nullptr, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A folder that is not there would leave the dialog in the program's
    // working folder; the request's folder is checked by whoever chose it.
    if (!request.folder.isEmpty())
        dialog->setDirectory(request.folder);
    if (request.mode == FileRequest::Mode::Save) {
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
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, alive, done = std::move(done)](int result) {
        FileChoice choice;
        if (result == QDialog::Accepted)
            choice.urls = dialog->selectedUrls();
        if (alive && done)
            done(choice);
    });
    dialog->winId();
    if (QWindow *over = QGuiApplication::focusWindow(); over && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(over);
    dialog->open();
}
