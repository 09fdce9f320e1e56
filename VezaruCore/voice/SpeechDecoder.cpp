/*
 * Turns 16 kHz mono samples into text with PocketSphinx, whose functions are reached through a
 * table the voice module fills. load() has to succeed before process() and finish() can work, and
 * begin() then clears the last transcription. process() opens an utterance when sound arrives and
 * closes it at a pause, which replaces the words in m_guess with a finished phrase in m_phrases;
 * text() joins the two. In a build without PocketSphinx, load(), process() and finish() report
 * failure.
 */
#include "voice/SpeechDecoder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef VEZARU_HAVE_POCKETSPHINX
#include "voice/SphinxCalls.h"
#include "voice/VoiceLibrary.h"

#include <optional>
#endif

namespace {
// The parts of the model, relative to its folder.
const char acousticPart[] = "en-us";
const char languagePart[] = "en-us.lm.bin";
const char dictionaryPart[] = "cmudict-en-us.dict";
// Sound is handed to the recogniser in steps of 0.1 s; a guess (a costly
// search back through the lattice) is asked for every third step.
constexpr qsizetype stepSamples = 1600;
constexpr int stepsPerGuess = 3;
} // namespace

#ifdef VEZARU_HAVE_POCKETSPHINX
namespace {
// The recogniser is in the voice module, loaded on the first model load.
const SphinxCalls *sphinxCalls()
{
    // Filled once per process. A failed lookup is kept as well, so later loads fail without trying
    // again.
    static const std::optional<SphinxCalls> calls = []() -> std::optional<SphinxCalls> {
        const auto fill = reinterpret_cast<FillSphinxCalls>(VoiceLibrary::sphinxCalls());
        if (!fill)
            return std::nullopt;
        SphinxCalls filled;
        fill(&filled);
        return filled;
    }();
    return calls ? &*calls : nullptr;
}
} // namespace

// Owns the decoder and its configuration, so a load that stops halfway frees what it had made. The
// table it refers to is a static of sphinxCalls() and outlasts load().
struct SpeechDecoder::Sphinx
{
    explicit Sphinx(const SphinxCalls &calls) : call(calls) { }
    const SphinxCalls &call;
    cmd_ln_t *config = nullptr;
    ps_decoder_t *decoder = nullptr;
    ~Sphinx()
    {
        if (decoder)
            call.free(decoder);
        if (config)
            call.configFree(config);
    }
};
#else
struct SpeechDecoder::Sphinx
{
};
#endif

// Defined here because the header only declares Sphinx, and unique_ptr needs the whole type to
// delete it.
SpeechDecoder::SpeechDecoder() = default;
SpeechDecoder::~SpeechDecoder() = default;

bool SpeechDecoder::built()
{
#ifdef VEZARU_HAVE_POCKETSPHINX
    return true;
#else
    return false;
#endif
}

QString SpeechDecoder::systemModelFolder()
{
#ifdef VEZARU_POCKETSPHINX_MODELDIR
    return QStringLiteral(VEZARU_POCKETSPHINX_MODELDIR "/en-us");
#else
    return {};
#endif
}

// Checks that the parts exist, not what they hold, so load() can still fail on a folder accepted
// here.
bool SpeechDecoder::hasModel(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QLatin1String(acousticPart))).isDir()
        && QFileInfo(dir.filePath(QLatin1String(acousticPart) + QStringLiteral("/mdef"))).isFile()
        && QFileInfo(dir.filePath(QLatin1String(languagePart))).isFile()
        && QFileInfo(dir.filePath(QLatin1String(dictionaryPart))).isFile();
}

bool SpeechDecoder::loaded() const
{
#ifdef VEZARU_HAVE_POCKETSPHINX
    return m_sphinx && m_sphinx->decoder;
#else
    return false;
#endif
}

bool SpeechDecoder::load(const QString &folder)
{
    if (loaded() && folder == m_folder)
        return true;
    // The old model goes before the new one is tried, so a failed load leaves none, and loaded()
    // and folder() agree.
    m_sphinx.reset();
    m_folder.clear();
    if (!built() || !hasModel(folder))
        return false;
#ifdef VEZARU_HAVE_POCKETSPHINX
    const QDir dir(folder);
    // These arrays own the characters handed to configInit below, so they must stay alive through
    // that call.
    const QByteArray hmm = QFile::encodeName(dir.filePath(QLatin1String(acousticPart)));
    const QByteArray lm = QFile::encodeName(dir.filePath(QLatin1String(languagePart)));
    const QByteArray dict = QFile::encodeName(dir.filePath(QLatin1String(dictionaryPart)));
    const SphinxCalls *calls = sphinxCalls();
    if (!calls)
        return false;
    auto sphinx = std::make_unique<Sphinx>(*calls);
    // The recogniser's own log is loud; nothing of it is for the person.
    sphinx->config = calls->configInit(nullptr, calls->arguments(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                                 dict.constData(), "-logfn", "/dev/null", nullptr);
    if (!sphinx->config)
        return false;
    sphinx->decoder = calls->init(sphinx->config);
    if (!sphinx->decoder)
        return false;
    // Kept only once both configuration and decoder exist; the earlier returns let the local
    // pointer clean up.
    m_sphinx = std::move(sphinx);
    m_folder = folder;
    return true;
#else
    return false;
#endif
}

void SpeechDecoder::begin()
{
    cancel();
    m_phrases.clear();
    m_guess.clear();
}

// Closes the open utterance, so the next process() can start a new one. The phrases and the guess
// stay, and text() still returns them until begin().
void SpeechDecoder::cancel()
{
#ifdef VEZARU_HAVE_POCKETSPHINX
    if (m_inUtterance && loaded())
        m_sphinx->call.endUtterance(m_sphinx->decoder);
#endif
    m_inUtterance = false;
    m_inSpeech = false;
}

QString SpeechDecoder::text() const
{
    QStringList parts = m_phrases;
    if (!m_guess.isEmpty())
        parts.append(m_guess);
    return tidy(parts.join(QLatin1Char(' ')));
}

QString SpeechDecoder::tidy(const QString &words)
{
    static const QRegularExpression pronoun(QStringLiteral("\\bi\\b"));
    QString text = words.simplified();
    text.replace(pronoun, QStringLiteral("I"));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

#ifdef VEZARU_HAVE_POCKETSPHINX
namespace {
// No hypothesis comes back as a null pointer, which gives an empty string here. The score is not
// used.
QString hypothesis(const SphinxCalls &call, ps_decoder_t *decoder)
{
    int32 score = 0;
    const char *hyp = call.hypothesis(decoder, &score);
    return hyp ? QString::fromUtf8(hyp).simplified() : QString();
}
} // namespace
#endif

// A block of 4000 samples is handled as 1600, 1600 and 800. Pauses are looked for after each
// piece, so one call can end several phrases. `changed` compares the text before and after the
// whole call.
SpeechDecoder::Step SpeechDecoder::process(const QList<qint16> &samples)
{
    Step step;
#ifdef VEZARU_HAVE_POCKETSPHINX
    if (!loaded())
        return {.ok = false};
    const SphinxCalls &call = m_sphinx->call;
    ps_decoder_t *ps = m_sphinx->decoder;
    const QString before = text();
    for (qsizetype at = 0; at < samples.size(); at += stepSamples) {
        if (!m_inUtterance) {
            // Also reached within the loop after a pause has closed the last utterance.
            if (call.startUtterance(ps) < 0)
                return {.ok = false};
            m_inUtterance = true;
        }
        const qsizetype count = std::min(stepSamples, samples.size() - at);
        if (call.processRaw(ps, samples.constData() + at, size_t(count), FALSE, FALSE) < 0)
            return {.ok = false};
        const bool inSpeech = call.inSpeech(ps) != 0;
        if (m_inSpeech && !inSpeech) {
            // A pause after speech ends the phrase; its final words replace the guess.
            call.endUtterance(ps);
            m_inUtterance = false;
            // Asked for after the utterance has ended, when the result is final. Noise without
            // words adds no phrase, though the step still counts as settled.
            if (const QString words = hypothesis(call, ps); !words.isEmpty())
                m_phrases.append(words);
            // Left in place, the guess would show the same words twice in text().
            m_guess.clear();
            step.settled = true;
        } else if (inSpeech && ++m_steps % stepsPerGuess == 0) {
            // Only steps with speech are counted, and the count runs on across phrases.
            m_guess = hypothesis(call, ps);
        }
        m_inSpeech = inSpeech;
    }
    step.changed = text() != before;
#else
    Q_UNUSED(samples)
    step.ok = false;
#endif
    return step;
}

// Closes the utterance still open, if there is one, and keeps its words as the last phrase. The
// step is settled even when nothing was heard.
SpeechDecoder::Step SpeechDecoder::finish()
{
    Step step;
#ifdef VEZARU_HAVE_POCKETSPHINX
    if (!loaded())
        return {.ok = false};
    const QString before = text();
    if (m_inUtterance) {
        m_sphinx->call.endUtterance(m_sphinx->decoder);
        m_inUtterance = false;
        if (const QString words = hypothesis(m_sphinx->call, m_sphinx->decoder); !words.isEmpty())
            m_phrases.append(words);
    }
    m_guess.clear();
    m_inSpeech = false;
    step.settled = true;
    step.changed = text() != before;
#else
    step.ok = false;
#endif
    return step;
}
