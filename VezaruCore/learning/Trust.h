#pragma once
#include "learning/TrustPayload.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The sentences of the trust page, composed from the trust payload so every
// place that shows trust says the same thing. Pure functions; relative times
// are measured against the `now` the caller passes.
namespace Trust {

// An ISO 8601 internet date-time with a zone, with or without fractional
// seconds; none for anything else.
std::optional<QDateTime> readInstant(const QString &text);

// "a minute ago", "5 minutes ago", "an hour ago", "3 hours ago", "2 days ago";
// "just now" for an instant in the future or text that does not read.
QString ago(const QString &instant, const QDateTime &now);

// The header line about the last run of the pinned tests.
QString checkedLine(const TrustPayload &payload, const QDateTime &now);

// "3 tests, not run yet" or "2 of 3 tests passed on the last run".
QString testsLine(const TrustPayload::Claim &claim);

// "Holding", "Failing" or "Not checked recently".
QString claimWord(const QString &status);

// The result word of one pinned test.
QString pinWord(const QString &status);

QString containerLine(const std::optional<TrustPayload::Container> &live);
QString watchdogLine(const std::optional<TrustPayload::Sentry> &sentry);
QString parityLine(const std::optional<TrustPayload::Parity> &parity);
QString benchLine(const std::optional<TrustPayload::Bench> &bench);

// The dash path of the activity-record download: 90 days, or else 30.
QString exportPath(int days);
// The suggested file names of the two downloads.
QString recordFileName(int days);
inline const QString publicKeyFileName = QStringLiteral("activity-record-public-key.pem");
// Where a saved file went, as a person finds it: "Saved to Downloads as
// activity-record-last-30-days.json." A folder of the home is named alone;
// the home itself and any other folder are spelled out.
QString savedLine(const QString &path, const QString &home);

} // namespace Trust
