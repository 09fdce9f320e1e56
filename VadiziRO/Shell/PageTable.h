#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The one table from a page of the window to the QML file that draws it. A
// page whose file is not built yet shows a placeholder with its name; making
// it real is one line below (PageTable.cpp).
class PageTable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    struct Row
    {
        const char16_t *page; // the key the shells ask for
        const char16_t *name; // the page's root type, shown by its placeholder
        const char16_t *file; // relative to the module; empty: not built yet
    };
    static const QList<Row> &rows();

    // The file of a page, or an empty URL while it is a placeholder.
    Q_INVOKABLE static QUrl source(const QString &page);
    // The page's type name; the key itself for an unknown page.
    Q_INVOKABLE static QString name(const QString &page);
};
