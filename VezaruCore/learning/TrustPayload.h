#pragma once
#include "base/Lenient.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What protects the person's assistant, as the "trust" read gives it:
// promises tied to tests on the live system, a live check of the container,
// three watchers, last month's outcome, what is not in place yet, and whether
// the activity record is signed. Read leniently: only a reply that is not an
// object fails.
struct TrustPayload
{
    // One named test that proves a promise.
    struct Pin
    {
        VEZARU_JSON_KEYS(file, test, status)
        QString file;
        QString test;
        QString status = QStringLiteral("not-run"); // "pass", "fail", "not-run" or another word

        static Decoded<Pin> decode(const JSONValue &json);
        bool operator==(const Pin &other) const = default;
    };

    // The latest live check of the assistant's container.
    struct Container
    {
        VEZARU_JSON_KEYS(running, ownFolderOnly, writable, problems)
        std::optional<bool> running;
        std::optional<bool> ownFolderOnly;
        std::optional<qint64> writable; // places it can write to
        QStringList problems;

        static Decoded<Container> decode(const JSONValue &json);
        bool operator==(const Container &other) const = default;
    };

    // One promise.
    struct Claim
    {
        VEZARU_JSON_KEYS(id, title, means, limit, status, pins, live)
        QString id{};
        QString title{};
        QString means{};
        QString limit{};
        QString status = QStringLiteral("unknown"); // "pass", "fail" or another word
        QList<Pin> pins{};
        std::optional<Container> live{};
        bool hasLive = false; // the key "live" came at all, even null or unreadable

        static Decoded<Claim> decode(const JSONValue &json);
        bool operator==(const Claim &other) const = default;
    };

    // The watchdog.
    struct Sentry
    {
        VEZARU_JSON_KEYS(installed, standingAlert, matchesBaseline)
        std::optional<bool> installed;
        std::optional<bool> standingAlert;
        std::optional<bool> matchesBaseline;

        static Decoded<Sentry> decode(const JSONValue &json);
        bool operator==(const Sentry &other) const = default;
    };

    // Whether the running code matches the tested code.
    struct Parity
    {
        VEZARU_JSON_KEYS(clean)
        std::optional<bool> clean;

        static Decoded<Parity> decode(const JSONValue &json);
        bool operator==(const Parity &other) const = default;
    };

    // The pack of scripted behaviour tests.
    struct Bench
    {
        struct Failing
        {
            VEZARU_JSON_KEYS(title, why)
            QString title;
            QString why;

            static Decoded<Failing> decode(const JSONValue &json);
            bool operator==(const Failing &other) const = default;
        };

        VEZARU_JSON_KEYS(absent, total, passed, lastRunAt, failing)
        bool absent = false;
        qint64 total = 0;
        qint64 passed = 0;
        QString lastRunAt;
        QList<Failing> failing;

        static Decoded<Bench> decode(const JSONValue &json);
        bool operator==(const Bench &other) const = default;
    };

    // Last month's kept-promises sentence, as the service wrote it.
    struct Outcome
    {
        VEZARU_JSON_KEYS(line)
        QString line;

        static Decoded<Outcome> decode(const JSONValue &json);
        bool operator==(const Outcome &other) const = default;
    };

    // "export" and "signed" are C++ keywords, so these two key lists are
    // spelled out with a trailing underscore on those cases.
    enum class K { armed, checkedAt, stale, passed, total, claims, watchers, outcome, notYet, export_ };
    friend const QString &jsonName(K key)
    {
        static const QStringList names{QStringLiteral("armed"),    QStringLiteral("checkedAt"),
                                       QStringLiteral("stale"),    QStringLiteral("passed"),
                                       QStringLiteral("total"),    QStringLiteral("claims"),
                                       QStringLiteral("watchers"), QStringLiteral("outcome"),
                                       QStringLiteral("notYet"),   QStringLiteral("export")};
        return names.at(qsizetype(key));
    }
    VEZARU_JSON_KEYS_AS(W, sentry, parity, bench)
    enum class E { signed_, fingerprint };
    friend const QString &jsonName(E key)
    {
        static const QStringList names{QStringLiteral("signed"), QStringLiteral("fingerprint")};
        return names.at(qsizetype(key));
    }

    bool armed = false;
    std::optional<QString> checkedAt; // never empty
    bool stale = true;
    qint64 passed = 0;
    qint64 total = 0;
    QList<Claim> claims;
    std::optional<Sentry> sentry;
    std::optional<Parity> parity;
    std::optional<Bench> bench;
    Outcome outcome;
    QStringList notYet;
    bool exportSigned = false;
    QString fingerprint;

    static Decoded<TrustPayload> decode(const JSONValue &json);
    bool operator==(const TrustPayload &other) const = default;
};
