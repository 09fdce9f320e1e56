#include "Controls/Announcer.h"

#include "app/root/AppModel.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(announceLog, "vezaru.announce")

Announcer *Announcer::instance()
{
    static auto *one = new Announcer(nullptr);
    return one;
}

// The model's announcements go through here once QML first asks for it.
static void followModel(Announcer *announcer)
{
    static QPointer<AppModel> followed;
    AppModel *model = AppModel::shared();
    if (!model || followed == model)
        return;
    followed = model;
    QObject::connect(model, &AppModel::announce, announcer, &Announcer::announce);
}

Announcer *Announcer::create(QQmlEngine *, QJSEngine *)
{
    Announcer *one = instance();
    followModel(one);
    QJSEngine::setObjectOwnership(one, QJSEngine::CppOwnership);
    return one;
}

void Announcer::announce(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    m_text = trimmed;
    ++m_serial;
    qCInfo(announceLog, "announced: %s", qPrintable(trimmed));
    Q_EMIT announced(trimmed);
}
