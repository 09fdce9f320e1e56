/*
 * Fills the shell's word table: the constructor hands WordTable a list of pairs, each a key and
 * the English text to show for it, together with this object and its parent. The pairs stand in
 * alphabetical order of their keys.
 */
#include "Shell/ShellWords.h"

// The same texts stand in ShellWords.h, so an edit here needs one there too.
ShellWords::ShellWords(QObject *parent)
    : WordTable(this,
                {
                    {"actualSize", "Actual Size"},
                    {"biggerText", "Bigger Text"},
                    {"edit", "Edit"},
                    {"go", "Go"},
                    {"loadingPanel", "Loading your approvals and next step"},
                    {"menuBar", "Menu bar"},
                    {"openVezaru", "Open Vezaru"},
                    {"openVezaruToSignIn", "Open Vezaru to sign in"},
                    {"quitVezaru", "Quit Vezaru"},
                    {"redo", "Redo"},
                    {"refresh", "Refresh"},
                    {"settings", "Settings"},
                    {"settingsMenu", "Settings…"},
                    {"smallerText", "Smaller Text"},
                    {"tryAgain", "Try again"},
                    {"undo", "Undo"},
                    {"vezaru", "Vezaru"},
                    {"view", "View"},
                },
                parent)
{ }
