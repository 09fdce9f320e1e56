// The voice module's entries (VoiceLibrary loads it on the first dictation).
#include "voice/AudioInput.h"

#ifdef VEZARU_HAVE_POCKETSPHINX
#include "voice/SphinxCalls.h"
#endif

// C linkage keeps the name unmangled, so the string given to `QLibrary::resolve` finds it. The
// result goes out through `opening`, which must not be null.
extern "C" Q_DECL_EXPORT void vezaruOpenMicrophone(const QByteArray *id, MicrophoneOpening *opening)
{
    *opening = AudioInput::open(id);
}

#ifdef VEZARU_HAVE_POCKETSPHINX
// Exists only in a build with the recogniser; without it, resolving this name gives null while the
// microphone entry still works.
extern "C" Q_DECL_EXPORT void vezaruSphinxCalls(SphinxCalls *calls)
{
    *calls = {.configInit = &cmd_ln_init,
              .configFree = &cmd_ln_free_r,
              .arguments = &ps_args,
              .init = &ps_init,
              .free = &ps_free,
              .startUtterance = &ps_start_utt,
              .processRaw = &ps_process_raw,
              .inSpeech = &ps_get_in_speech,
              .endUtterance = &ps_end_utt,
              .hypothesis = &ps_get_hyp};
}
#endif
