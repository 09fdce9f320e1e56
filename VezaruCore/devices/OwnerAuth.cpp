/*
 * Holds the prompt state that views read and announces only real changes.
 */
#include "devices/OwnerAuth.h"

QString OwnerAuth::lockName() const
{
    return QStringLiteral("your password");
}

void OwnerAuth::setPrompt(const Prompt &prompt)
{
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    emit promptChanged();
}
