#include "net/APIAttempt.h"

#include "base/StartTrace.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>

#include <algorithm>

std::optional<QByteArray> Reply::header(const QByteArray &name) const
{
    for (const auto &pair : headers)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    return std::nullopt;
}

namespace {
// Qt reports 4xx and 5xx answers, and redirects it would not follow, as
// errors of the reply; they are still answers of the service.
bool isHttpAnswer(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::ContentReSendError) // the connection closed before an answer
        return false;
    if (error == QNetworkReply::NoError || error == QNetworkReply::InsecureRedirectError
        || error == QNetworkReply::TooManyRedirectsError)
        return true;
    const int code = int(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
        || (code >= 401 && code <= 499);
}

APIError tooLarge(qint64 limit)
{
    return APIError::decoding(QStringLiteral("answer over %1 bytes").arg(limit));
}

// Qt ends a redirect it cannot follow (no usable Location) as a protocol
// error; the status is still the service's answer.
bool isUnfollowedRedirect(QNetworkReply::NetworkError error, const QVariant &status)
{
    const int code = status.toInt();
    return error == QNetworkReply::ProtocolUnknownError && code >= 300 && code <= 399;
}

// A request body that can be read once and never rewound. Qt's HTTP layer
// sends a request again on a new connection when the old one closed before an
// answer, but only when it can rewind the body; with this one it reports
// ContentReSendError instead, so every request goes out exactly once.
class OneReadBody : public QIODevice
{
public:
    OneReadBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read; }
    bool atEnd() const override { return m_read >= m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        if (n <= 0)
            return m_read >= m_bytes.size() ? -1 : 0;
        std::copy_n(m_bytes.constData() + m_read, n, data);
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// What Qt holds unread for one reply; past it, its network thread stops
// reading the connection until this side takes bytes.
constexpr qint64 readBufferBytes = 256 * 1024;
} // namespace

APIAttempt::APIAttempt(QNetworkAccessManager *manager, Send send, QObject *parent)
    : QObject(parent), m_maxBody(send.maxBody), m_progress(std::move(send.progress))
{
    const QString scheme = send.request.url().scheme();
    if (!manager || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        // Never hand another scheme (file:, data:) to the network stack. The
        // result comes from the event loop, like every other one.
        QMetaObject::invokeMethod(
            this,
            [this] {
                AttemptResult out;
                out.failure.judged = APIError::unreachable();
                m_result.set(std::move(out));
            },
            Qt::QueuedConnection);
        return;
    }
    // Every request, a GET too, carries a body that cannot be rewound (empty
    // for a GET), streamed with its length announced.
    QNetworkRequest request = send.request;
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, send.body.size());
    auto *body = new OneReadBody(send.body, nullptr);
    StartTrace::mark("first-request");
    m_reply = manager->sendCustomRequest(request, send.method, body);
    body->setParent(m_reply); // read until the reply ends, also after detach()
    // Qt hands the size to its network thread only once the exchange has
    // started there, which happens from the event loop: so it is set again
    // right after that start.
    m_reply->setReadBufferSize(readBufferBytes);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_reply)
                m_reply->setReadBufferSize(readBufferBytes);
        },
        Qt::QueuedConnection);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &APIAttempt::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &APIAttempt::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &APIAttempt::onFinished);
    if (m_progress) {
        connect(m_reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            if (total < 1)
                return;
            m_progress(std::min(double(sent) / double(total), 0.99));
        });
    }
}

APIAttempt::~APIAttempt()
{
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (!m_result.isReady()) {
        AttemptResult out;
        out.failure.cancelled = true;
        out.failure.code = QNetworkReply::OperationCanceledError;
        m_result.set(std::move(out));
    }
}

void APIAttempt::cancel()
{
    if (m_result.isReady())
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->abort(); // finishes at once, through onFinished
}

QNetworkReply *APIAttempt::detach()
{
    if (!m_reply || m_reply->isFinished())
        return nullptr;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    // Nobody reads it any more: its bytes are dropped so the bounded read
    // buffer never holds the exchange back.
    connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->skip(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return reply;
}

bool APIAttempt::systemDisconnected()
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    return info && info->supports(QNetworkInformation::Feature::Reachability)
        && info->reachability() == QNetworkInformation::Reachability::Disconnected;
}

void APIAttempt::onMetaData()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    m_headArrived = true;
    const int code = status.toInt();
    m_skipBody = code == 304 || code == 204;
    if (m_skipBody)
        return;
    bool known = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > m_maxBody)
        return failJudged(tooLarge(m_maxBody));
    if (known && length > m_body.capacity())
        m_body.reserve(length);
}

void APIAttempt::onReadyRead()
{
    if (m_judged || m_cancelled)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    if (m_skipBody) {
        m_reply->skip(available);
        return;
    }
    if (m_body.size() + available > m_maxBody)
        return failJudged(tooLarge(m_maxBody));
    const qsizetype start = m_body.size();
    m_body.resize(start + available);
    const qint64 got = m_reply->read(m_body.data() + start, available);
    m_body.resize(start + std::max<qint64>(got, 0));
}

void APIAttempt::failJudged(const APIError &error)
{
    m_judged = error;
    if (!m_reply->isFinished())
        m_reply->abort();
}

void APIAttempt::onFinished()
{
    if (m_result.isReady())
        return;
    QNetworkReply *reply = m_reply;
    AttemptResult out;
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid() && (isHttpAnswer(error) || isUnfollowedRedirect(error, status));
    if (!m_judged && !m_cancelled && answered)
        onReadyRead(); // the last bytes, unless they break the limit
    if (m_judged) {
        out.failure.judged = m_judged;
    } else if (m_cancelled) {
        out.failure.cancelled = true;
        out.failure.code = QNetworkReply::OperationCanceledError;
    } else if (answered) {
        Reply answer;
        answer.status = status.toInt();
        answer.headers = reply->rawHeaderPairs();
        answer.body = std::move(m_body);
        out.reply = std::move(answer);
    } else if (error == QNetworkReply::NoError) {
        out.failure.judged = APIError::unreachable(); // an answer that is not HTTP
    } else {
        // Qt ends a transfer time-out as a cancellation; ours are flagged above.
        // A body it could not send again means the connection closed first.
        out.failure.code = error == QNetworkReply::OperationCanceledError ? QNetworkReply::TimeoutError
            : error == QNetworkReply::ContentReSendError                  ? QNetworkReply::RemoteHostClosedError
                                                                          : error;
        out.failure.disconnected = systemDisconnected();
    }
    m_body = QByteArray();
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    m_result.set(std::move(out));
}
