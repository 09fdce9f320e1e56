#pragma once
#include "app/nav/AppNav.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The one table from a page of the window (and a sheet over it) to the QML
// file that draws it, by the page's or the sheet's kind; a new page is one
// line in PageTable.cpp. A page or sheet of one goal, group or draft requires
// that id (`required property string goalId`, `groupId`, `pid`) and is made
// with it.
class PageTable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // How the sheet host shows a sheet: a popup it opens (its `open()`), a
    // sheet that draws its own frame over the window and asks to go with
    // `closeRequested`, or a plain page it sits on its panel (gone on `done`).
    enum class Frame { Popup, Framed, Panel };
    Q_ENUM(Frame)

    // The id a page or sheet is made with.
    enum class Id { None, Goal, Group, Draft };

    struct Row
    {
        AppNav::Page page;
        const char16_t *name; // the root type of its file
        const char16_t *file; // relative to the module
        Id id;
    };
    struct SheetRow
    {
        AppNav::Sheet sheet;
        const char16_t *name;
        const char16_t *file;
        Id id;
        Frame frame;
        QSizeF size; // a panel's, before the text scale widens it
    };
    static const QList<Row> &rows();
    static const QList<SheetRow> &sheetRows();

    // The file of a page, or an empty URL for a page not in the table.
    Q_INVOKABLE static QUrl source(AppNav::Page page);
    // The page's root type name; empty for a page not in the table.
    Q_INVOKABLE static QString name(AppNav::Page page);
    // What the page is made with: {goalId} for a goal's, {groupId} for a
    // group's, nothing for the others.
    Q_INVOKABLE static QVariantMap properties(AppNav::Page page, const QString &id);
    // Whether the page is one goal's or group's.
    Q_INVOKABLE static bool madeWithId(AppNav::Page page);

    Q_INVOKABLE static QUrl sheetSource(AppNav::Sheet sheet);
    Q_INVOKABLE static QString sheetName(AppNav::Sheet sheet);
    // {pid} for a draft's sheet, {goalId} for a goal's, nothing for the others.
    Q_INVOKABLE static QVariantMap sheetProperties(AppNav::Sheet sheet, const QString &id);
    Q_INVOKABLE static PageTable::Frame sheetFrame(AppNav::Sheet sheet);
    // The panel a plain page sheet sits on: the learning pages at the sizes
    // the account page gives them.
    Q_INVOKABLE static QSizeF sheetSize(AppNav::Sheet sheet);
};
