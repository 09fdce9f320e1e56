/*
 * Shows one save dialog at a time and passes its outcome on as signals. The guarded pointer to it
 * is both the busy check and the `showing` value, and clears itself when the closed dialog is
 * deleted.
 */
#include "Learning/SavePlacePicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

SavePlacePicker::~SavePlacePicker()
{
    if (m_dialog)
        m_dialog->deleteLater();
}

void SavePlacePicker::open()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || m_dialog)
        return;
    auto *dialog = new QFileDialog(nullptr);
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog->selectFile(m_suggestedName);
    connect(dialog, &QFileDialog::urlSelected, this, &SavePlacePicker::chosen);
    connect(dialog, &QFileDialog::rejected, this, &SavePlacePicker::cancelled);
    // Guarded pointers are cleared before destroyed is emitted, so `showing` already reads false
    // here.
    connect(dialog, &QObject::destroyed, this, &SavePlacePicker::changed);
    dialog->open();
    Q_EMIT changed();
}
