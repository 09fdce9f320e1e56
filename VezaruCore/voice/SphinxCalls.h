#pragma once
#include <pocketsphinx.h>

// The recogniser's calls as the voice module hands them over; it alone links
// the recogniser (and the maths libraries under it).
struct SphinxCalls
{
    decltype(&cmd_ln_init) configInit = nullptr;
    decltype(&cmd_ln_free_r) configFree = nullptr;
    decltype(&ps_args) arguments = nullptr;
    decltype(&ps_init) init = nullptr;
    decltype(&ps_free) free = nullptr;
    decltype(&ps_start_utt) startUtterance = nullptr;
    decltype(&ps_process_raw) processRaw = nullptr;
    decltype(&ps_get_in_speech) inSpeech = nullptr;
    decltype(&ps_end_utt) endUtterance = nullptr;
    decltype(&ps_get_hyp) hypothesis = nullptr;
};

// The module's entry: fills in the calls.
using FillSphinxCalls = void (*)(SphinxCalls *calls);
