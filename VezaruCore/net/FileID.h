#pragma once
#include <QString>

// File identifiers of attachments and reply files: exactly 32 characters,
// each 0-9 or a-f. Anything else is never put into a request path.
bool isFileID(const QString &text);
