#include "conversation/CaptureBody.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray CaptureBody::quoted(const QString &text)
{
    // The encoder writes ["..."]; the string is what lies between the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    if (array.size() < 4 || !array.startsWith("[\"") || !array.endsWith("\"]"))
        return QByteArrayLiteral("\"\"");
    return array.mid(1, array.size() - 2);
}

QByteArray CaptureBody::json(const QString &text, const QString &cid, const QList<OutgoingAttachment> &attachments)
{
    // One buffer sized up front: the files are most of it, Base64 adds a third.
    qsizetype capacity = 256;
    for (const OutgoingAttachment &file : attachments)
        capacity += file.data.size() * 4 / 3 + 256;
    QByteArray body;
    body.reserve(capacity);
    body.append("{\"text\":").append(quoted(text));
    body.append(",\"cid\":").append(quoted(cid));
    body.append(",\"attachments\":[");
    bool first = true;
    for (const OutgoingAttachment &file : attachments) {
        if (!first)
            body.append(',');
        first = false;
        body.append("{\"name\":").append(quoted(file.name));
        body.append(",\"data\":\"").append(file.data.toBase64()).append("\"}");
    }
    body.append("]}");
    return body;
}
