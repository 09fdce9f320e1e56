#pragma once
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The one table from a page of the window (and a sheet over it) to the QML
// file that draws it; a new page is one line in PageTable.cpp.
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
        const char16_t *name; // the root type of its file
        const char16_t *file; // relative to the module
    };
    static const QList<Row> &rows();
    static const Row *row(const QString &page);

    // The file of a page, or an empty URL for a page not in the table.
    Q_INVOKABLE static QUrl source(const QString &page);
    // The page's root type name; the key itself for an unknown page.
    Q_INVOKABLE static QString name(const QString &page);
    // The page of a sheet the model names ("read/<draft>" -> "sheet/read"),
    // and what follows its first word (the draft or goal id).
    Q_INVOKABLE static QString sheetPage(const QString &sheetId);
    Q_INVOKABLE static QString sheetArgument(const QString &sheetId);
    // What a sheet is made with: {pid} for a draft's sheet, {goalId} for a
    // goal's, nothing for the others.
    Q_INVOKABLE static QVariantMap sheetProperties(const QString &sheetId);
    // The panel a plain page sheet sits on, before the text scale widens it:
    // the learning pages at the sizes the account page gives them.
    Q_INVOKABLE static QSizeF sheetSize(const QString &page);
};
