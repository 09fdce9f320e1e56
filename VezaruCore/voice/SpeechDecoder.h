#pragma once
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The offline recogniser (PocketSphinx with its US English model), used from
// one thread at a time. It splits what it hears into phrases at pauses and
// keeps the text of the finished ones, so `text()` is always the whole
// transcription heard since `begin()`.
class SpeechDecoder
{
public:
    SpeechDecoder();
    ~SpeechDecoder();
    SpeechDecoder(const SpeechDecoder &) = delete;
    SpeechDecoder &operator=(const SpeechDecoder &) = delete;

    // Whether this build has a recogniser at all.
    static bool built();
    // The model folder this system's package installs; empty when unknown.
    static QString systemModelFolder();
    // Whether the folder holds the files a load needs.
    static bool hasModel(const QString &folder);

    // Loads the model (slow: about a second); false when it cannot.
    bool load(const QString &folder);
    bool loaded() const;
    QString folder() const { return m_folder; }

    void begin();
    struct Step
    {
        bool ok = true; // false: the recogniser failed
        bool changed = false; // `text()` differs from the last step's
        bool settled = false; // a phrase ended: the text holds no guess
    };
    Step process(const QList<qint16> &samples);
    // The end of the sound: the last phrase is settled.
    Step finish();
    void cancel();
    QString text() const;

    // Capital first letter and "I"; the recogniser writes all lower case.
    static QString tidy(const QString &words);

private:
    struct Sphinx;
    std::unique_ptr<Sphinx> m_sphinx;
    QString m_folder;
    QStringList m_phrases;
    QString m_guess;
    bool m_inUtterance = false;
    bool m_inSpeech = false;
    int m_steps = 0;
};
