/*
 * Shows a file dialog set up from the picker's properties at the moment of opening, and passes its
 * result on as signals.
 */
#include "Talk/FilePicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

FilePicker::~FilePicker()
{
    // The dialog has no parent to delete it, so one still open has to be disposed of here.
    if (m_dialog)
        m_dialog->deleteLater();
}

void FilePicker::open()
{
    // A second call while a dialog is up does nothing. The QPointer clears itself once the closed
    // dialog is deleted, which allows the next one.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || m_dialog)
        return;
    auto *dialog = new QFileDialog(nullptr, m_title);
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (m_saving) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        dialog->selectFile(m_suggestedName);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        if (!m_nameFilters.isEmpty())
            dialog->setNameFilters(m_nameFilters);
    }
    connect(dialog, &QFileDialog::urlsSelected, this, &FilePicker::picked);
    connect(dialog, &QFileDialog::rejected, this, &FilePicker::cancelled);
    dialog->open();
}
