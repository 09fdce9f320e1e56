/*
 * Prints a state for debugging as its kind's name, adding the message or time in parentheses, as
 * in Failed("text"), where one applies.
 */
#include "store/DataState.h"

#include <QDebug>
#include <QMetaEnum>

QDebug operator<<(QDebug debug, const DataState &state)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << QMetaEnum::fromType<DataState::Kind>().valueToKey(int(state.kind));
    if (state.kind == DataState::Kind::Failed)
        debug << '(' << state.message << ')';
    else if (state.kind == DataState::Kind::Stale)
        debug << '(' << state.asOf << ')';
    return debug;
}
