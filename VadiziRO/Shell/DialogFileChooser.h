#pragma once
#include "base/FileChooser.h"

#include <memory>

// Qt's own file dialog, opened without blocking and placed over the window
// that has the focus. Opening starts where the last pick was made (the home
// folder at first), never in the program's working folder. It needs a widget
// application; elsewhere the choice fails at once.
class DialogFileChooser : public FileChooser
{
public:
    void choose(const FileRequest &request, QObject *context, Done done) override;

private:
    // Shared with the open dialogs, which may outlive the chooser at exit.
    std::shared_ptr<QString> m_lastOpened = std::make_shared<QString>();
};
