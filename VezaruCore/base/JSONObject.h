#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <utility>

class JSONValue;

// The members of a JSON object in one flat array sorted by name: one
// allocation per object instead of one per member, and a name is found by
// bisection. Reads like a QMap (sorted iteration, find/value/insert), since
// that is what it replaces. Implicitly shared.
template <typename Value> class JSONMembers
{
public:
    struct Member
    {
        QString key;
        Value value;
        bool operator==(const Member &) const = default;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using difference_type = qsizetype;
        using value_type = Value;
        using pointer = const Value *;
        using reference = const Value &;

        const_iterator() = default;
        explicit const_iterator(const Member *at) : m_at(at) { }
        const QString &key() const { return m_at->key; }
        const Value &value() const { return m_at->value; }
        const Value &operator*() const { return m_at->value; }
        const Value *operator->() const { return &m_at->value; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator &operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator+(qsizetype n) const { return const_iterator(m_at + n); }
        qsizetype operator-(const_iterator other) const { return m_at - other.m_at; }
        bool operator==(const const_iterator &) const = default;

    private:
        const Member *m_at = nullptr;
    };
    using iterator = const_iterator;
    using key_type = QString;
    using mapped_type = Value;
    using size_type = qsizetype;

    JSONMembers() = default;
    JSONMembers(std::initializer_list<std::pair<QString, Value>> members)
    {
        for (const auto &[key, value] : members)
            insert(key, value);
    }
    // Takes members in any order; a repeated name keeps its last value.
    static JSONMembers fromUnsorted(QList<Member> members);

    qsizetype size() const { return m_members.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_members.isEmpty(); }
    bool empty() const { return isEmpty(); }

    const_iterator begin() const { return const_iterator(m_members.constData()); }
    const_iterator end() const { return const_iterator(m_members.constData() + m_members.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    const_iterator find(const QString &key) const
    {
        const qsizetype at = lowerBound(key);
        return at < size() && m_members.at(at).key == key ? begin() + at : end();
    }
    const_iterator constFind(const QString &key) const { return find(key); }
    bool contains(const QString &key) const { return find(key) != end(); }
    Value value(const QString &key, const Value &fallback = Value()) const
    {
        const auto it = find(key);
        return it == end() ? fallback : it.value();
    }
    Value operator[](const QString &key) const { return value(key); }
    QStringList keys() const
    {
        QStringList out;
        out.reserve(size());
        for (const Member &m : m_members)
            out.append(m.key);
        return out;
    }

    // Adds or replaces the member under `key`.
    void insert(const QString &key, const Value &value)
    {
        const qsizetype at = lowerBound(key);
        if (at < size() && m_members.at(at).key == key)
            m_members[at].value = value;
        else
            m_members.insert(at, Member{key, value});
    }
    // The hint is ignored; kept so QMap-style callers read the same.
    void insert(const_iterator, const QString &key, const Value &value) { insert(key, value); }
    qsizetype remove(const QString &key)
    {
        const qsizetype at = lowerBound(key);
        if (at < size() && m_members.at(at).key == key) {
            m_members.remove(at);
            return 1;
        }
        return 0;
    }

    // Written out rather than defaulted: a defaulted one asks QList whether
    // its elements compare while JSONValue is still incomplete (clang refuses).
    bool operator==(const JSONMembers &other) const
    {
        return std::equal(m_members.cbegin(), m_members.cend(), other.m_members.cbegin(), other.m_members.cend(),
                          [](const Member &a, const Member &b) { return a.key == b.key && a.value == b.value; });
    }

private:
    qsizetype lowerBound(const QString &key) const
    {
        qsizetype low = 0;
        qsizetype high = size();
        while (low < high) {
            const qsizetype mid = (low + high) / 2;
            if (m_members.at(mid).key < key)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }

    QList<Member> m_members;
};

// GCC 12 at -O2 takes the member held aside below for uninitialized (the
// variant in its value); it is always moved into before it is read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <typename Value> JSONMembers<Value> JSONMembers<Value>::fromUnsorted(QList<Member> members)
{
    // Objects are small: an insertion sort that keeps equal names in text order.
    Member *data = members.data();
    const qsizetype n = members.size();
    bool repeated = false;
    for (qsizetype i = 1; i < n; ++i) {
        if (!(data[i].key < data[i - 1].key)) {
            repeated = repeated || data[i].key == data[i - 1].key;
            continue;
        }
        Member moving = std::move(data[i]);
        qsizetype j = i;
        while (j > 0 && moving.key < data[j - 1].key) {
            data[j] = std::move(data[j - 1]);
            --j;
        }
        repeated = repeated || (j > 0 && data[j - 1].key == moving.key);
        data[j] = std::move(moving);
    }
    if (repeated) {
        // The last of each run of one name holds.
        qsizetype out = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (i + 1 < n && data[i + 1].key == data[i].key)
                continue;
            if (out != i)
                data[out] = std::move(data[i]);
            ++out;
        }
        members.resize(out);
    }
    JSONMembers result;
    result.m_members = std::move(members);
    return result;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
