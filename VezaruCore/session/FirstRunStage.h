#pragma once
#include <QString>

#include <optional>

// The step of the first run on screen.
struct FirstRunStage
{
    enum class Kind { Welcome, SettingUp, Failed, Intro, NotInvited, Waitlist };
    Kind kind = Kind::SettingUp;
    QString text; // Welcome: the name; Failed: why
    int intro = 0; // Intro: the card's index
    // SettingUp: the latest seat status ("queued", "provisioning", ...), none before the first.
    std::optional<QString> status;
    std::optional<QString> stage;
    std::optional<qint64> etaSeconds;

    static FirstRunStage of(Kind kind, const QString &text = {}, int intro = 0)
    {
        FirstRunStage stage;
        stage.kind = kind;
        stage.text = text;
        stage.intro = intro;
        return stage;
    }
    static FirstRunStage welcome(const QString &name) { return of(Kind::Welcome, name); }
    static FirstRunStage settingUp() { return of(Kind::SettingUp); }
    static FirstRunStage failed(const QString &why) { return of(Kind::Failed, why); }
    static FirstRunStage introCard(int index) { return of(Kind::Intro, {}, index); }
    static QString word(Kind kind);
    bool operator==(const FirstRunStage &) const = default;
};
