#pragma once
#include <QString>

// The one folder the program keeps its data in: "Vezaru" under the XDG data
// home. The snapshot cache, reply files, offline viewer and widget snapshot
// all live in it.
namespace DataFolder {

// "Vezaru" under the writable data home; empty when the system names none.
QString path();
// "Vezaru" under `dataHome`.
QString under(const QString &dataHome);

// Earlier versions kept the widget snapshot in "Vezaru/Vezaru" and everything
// else in "Vezaru/Vezaru/Vezaru" under the data home. Moves what is there up
// into the one folder and removes the old folders. Everything there can be
// fetched or made again, so where the new place already holds an entry of the
// same name, that entry wins and the old one is dropped. True when no old
// folder is left. Run once at start-up, before anything reads the folder.
bool moveOldData(const QString &dataHome);

} // namespace DataFolder
