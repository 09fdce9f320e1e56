/*
 * Holds the first-run texts as pairs of key and English text, and passes them to WordTable with
 * the object itself and its parent. The keys are spelled like the properties in the header and the
 * texts equal what its getters return, so a change of wording has to be made in both places.
 */
#include "FirstRun/FirstRunWords.h"

// Only cardOf carries markers, and an edit has to keep both "%1" and "%2" in it.
FirstRunWords::FirstRunWords(QObject *parent)
    : WordTable(
        this,
        {
            {"back", "Back"},
            {"browserOpened", "We opened Vezaru in your browser. Sign in there, and you will come right back here."},
            {"browserNotOpened",
             "Vezaru could not open your browser. Copy the sign-in link, open it in your browser, and you will come "
             "right back here."},
            {"cancel", "Cancel"},
            {"cardOf", "Card %1 of %2"},
            {"continueInYourBrowser", "Continue in your browser"},
            {"copyLink", "Copy link"},
            {"copyLinkHint", "Puts the sign-in link on the clipboard"},
            {"letsBegin", "Let's begin"},
            {"letsSetUpYourOwn",
             "Let's set up your own Zurur iv Adoze. It takes about two minutes, and we will do all the work."},
            {"linkCopied", "Copied. Paste it into your browser's address bar."},
            {"next", "Next"},
            {"reopenHint", "Opens the sign-in page in your browser again"},
            {"reopenLink", "Reopen link"},
            {"settingUpNote", "This usually takes about two minutes. You can leave this window open and come back."},
            {"settingUpTitle", "Setting up your Zurur iv Adoze"},
            {"skip", "Skip"},
            {"startMyAssistant", "Start my Zurur iv Adoze"},
            {"useADifferentAccount", "Use a different account"},
        },
        parent)
{ }
