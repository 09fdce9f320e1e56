#pragma once
// The steps every call of the demo team service takes. Internal to TeamFake*.cpp.
#include "base/Clock.h"
#include "demo/TeamFake.h"

#include <functional>

namespace TeamFakeRun {

// A made record as the interface gives it.
template <typename T> APIResult<std::optional<T>> some(APIResult<T> result)
{
    if (!result)
        return result.error();
    return std::optional<T>(std::move(result).value());
}

// Log line, delay, scripted failure under the line's first word, then the act.
template <typename T>
QCoro::Task<APIResult<T>> run(std::shared_ptr<FakeTeamAPI::Core> core, QString line,
                              std::function<APIResult<T>(FakeTeamState &)> act)
{
    core->calls.append(line);
    const double delay = core->delay;
    if (delay > 0 && core->clock) // a NaN delay is no delay
        co_await core->clock->sleep(delay);
    if (auto failure = core->takeFailure(line.section(QLatin1Char(' '), 0, 0)))
        co_return *failure;
    co_return act(core->state);
}

} // namespace TeamFakeRun
