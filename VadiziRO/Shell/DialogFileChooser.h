#pragma once
#include "base/FileChooser.h"

// Qt's own file dialog, opened without blocking and placed over the window
// that has the focus. It needs a widget application; elsewhere the choice
// fails at once.
class DialogFileChooser : public FileChooser
{
public:
    void choose(const FileRequest &request, QObject *context, Done done) override;
};
