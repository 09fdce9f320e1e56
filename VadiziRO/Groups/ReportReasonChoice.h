#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A reason the report sheet offers: the word the service takes and its label.
struct ReportReasonChoice
{
    Q_GADGET
    QML_VALUE_TYPE(reportReasonChoice)
    Q_PROPERTY(QString reason MEMBER reason)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString reason;
    QString label;

    bool operator==(const ReportReasonChoice &) const = default;
};
