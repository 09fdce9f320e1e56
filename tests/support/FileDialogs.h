#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

// Drives Qt's own file dialog the way a person does: the dialog the program
// opened is found among the application's windows, names are typed into its
// name field and its buttons are pressed. Only a widget application shows
// one: such tests end with VEZARU_TEST_WIDGETS_MAIN. No widget type shows
// here, so the view tests keep their shared precompiled header.
namespace FileDialogs {

std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv);

// Waits (at most 5 s) for a file dialog on screen.
bool waitForOne();
bool isOpen();
int openCount();
QString title();
bool saving();
// The folder it shows, the text of its name field, its kinds of file.
QString folder();
QString typedName();
QStringList kinds();
// Goes to the folder of the paths (typed in the name field, then Return),
// types their names and presses Open or Save; paths in one folder only. A
// path whose folder is not there is typed whole. When the dialog asks whether
// to replace a file, the answer is yes.
bool choose(const QStringList &paths);
// Presses Cancel.
bool cancel();
// Makes `folder` the person's Downloads (the XDG user folder) for this process.
bool setDownloads(const QString &folder);

} // namespace FileDialogs
