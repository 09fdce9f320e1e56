#pragma once
#include <QQmlPropertyMap>

#include <initializer_list>
#include <utility>

// A screen area's fixed words as its views read them (`AccountWords.privacy`).
// Views only read: a write from QML keeps the word as it was.
class WordTable : public QQmlPropertyMap
{
    Q_OBJECT

public:
    using Words = std::initializer_list<std::pair<const char *, const char *>>;

protected:
    template <typename Derived> WordTable(Derived *self, Words words, QObject *parent) : QQmlPropertyMap(self, parent)
    {
        for (const auto &[key, text] : words)
            insert(QString::fromLatin1(key), QString::fromUtf8(text));
    }

    QVariant updateValue(const QString &key, const QVariant &input) override;
};
