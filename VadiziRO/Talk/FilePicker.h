#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QFileDialog;

// The desktop's file dialog, never blocking: open() shows it and `picked`
// reports the chosen files (or the place to save to). Without a widget
// application (tests) open() shows nothing.
class FilePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(bool saving MEMBER m_saving NOTIFY changed)
    Q_PROPERTY(QString suggestedName MEMBER m_suggestedName NOTIFY changed)
    Q_PROPERTY(QStringList nameFilters MEMBER m_nameFilters NOTIFY changed)
public:
    using QObject::QObject;
    ~FilePicker() override;

    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();
    void picked(const QList<QUrl> &urls);
    void cancelled();

private:
    QString m_title;
    bool m_saving = false;
    QString m_suggestedName;
    QStringList m_nameFilters;
    QPointer<QFileDialog> m_dialog;
};
