#pragma once
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QFileDialog;

// The desktop's save dialog for a download, never blocking: open() shows it
// with the suggested name, `chosen` gives the place, `cancelled` says the
// person closed it. Without a widget application (tests) open() shows nothing.
class SavePlacePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString suggestedName MEMBER m_suggestedName NOTIFY changed)
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
public:
    using QObject::QObject;
    ~SavePlacePicker() override;

    bool showing() const { return !m_dialog.isNull(); }
    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();
    void chosen(const QUrl &file);
    void cancelled();

private:
    QString m_suggestedName;
    QPointer<QFileDialog> m_dialog;
};
