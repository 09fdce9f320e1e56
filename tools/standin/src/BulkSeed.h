#pragma once

class StandinState;

// Grows the seeded payloads to a given size for the benchmarks: the drafts,
// goals and conversation rows are copies of the seeded ones with ids of their
// own. Sizes at or below the seed's leave that payload as it is.
namespace BulkSeed {

struct Sizes
{
    int drafts = 0;
    int goals = 0;
    int rows = 0;
};

void apply(StandinState &state, const Sizes &sizes);

} // namespace BulkSeed
