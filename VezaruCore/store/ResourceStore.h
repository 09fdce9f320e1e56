#pragma once
#include "net/APIClient.h"
#include "store/ResourceStoreBase.h"

#include <functional>
#include <optional>

// One dash resource kept for the screens: the last good value of type T (a
// payload decodable from the dash envelope, with value equality), read with
// conditional GETs and kept in the snapshot cache across launches. The owner
// may lay an overlay over every fresh value, change the held value locally,
// and be told of every change. Main thread only.
template <typename T> class ResourceStore : public ResourceStoreBase
{
public:
    using Test = std::function<bool(const T &)>;
    using ChangeHandler = std::function<void(const T &)>;
    using Edit = std::function<void(T &)>;

    struct Options : ResourceStoreBase::Setup
    {
        Test isAbsent; // none: never absent
        Test isEmpty; // none: never empty
    };

    ResourceStore(QString resource, APIClient *api, Options options = {}, QObject *parent = nullptr)
        : ResourceStoreBase(std::move(resource), api, options, parent), m_isAbsent(std::move(options.isAbsent)),
          m_isEmpty(std::move(options.isEmpty))
    { }

    const std::optional<T> &value() const { return m_value; }
    bool hasValue() const override { return m_value.has_value(); }

    // Run with the new value after every change of it.
    void setOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }
    // Applied to every freshly decoded value before it is compared and kept.
    void setOverlay(Edit overlay) { m_overlay = std::move(overlay); }

    // A local change of the held value; nothing happens without one. The
    // revision moves even when the change left the value as it was.
    void mutate(const Edit &change)
    {
        if (!m_value)
            return;
        T copy = *m_value;
        change(copy);
        const Observed before = observe();
        m_value = std::move(copy);
        addRevision();
        publish(before);
        runOnChange();
    }

protected:
    void seedFrom(std::any result, const SnapshotCache::Snapshot &snapshot) override
    {
        APIResult<T> *decoded = std::any_cast<APIResult<T>>(&result);
        if (!decoded || !*decoded)
            return; // a bad snapshot only means starting without one
        const Observed before = observe();
        m_value = std::move(*decoded).value();
        seeded(before, snapshot.etag, snapshot.savedAt);
        runOnChange();
    }

    bool heldIsAbsent() const override { return m_isAbsent && m_isAbsent(*m_value); }
    bool heldIsEmpty() const override { return m_isEmpty && m_isEmpty(*m_value); }

    Decoder decoder() const override
    {
        return [](const QByteArray &bytes) { return std::any(APIClient::decodeEnvelope<T>(bytes)); };
    }

    std::optional<APIError> takeCandidate(std::any result) override
    {
        APIResult<T> *decoded = std::any_cast<APIResult<T>>(&result);
        if (!*decoded)
            return decoded->error();
        m_candidate = std::move(*decoded).value();
        return std::nullopt;
    }

    void overlayCandidate() override
    {
        if (m_overlay && m_candidate)
            m_overlay(*m_candidate);
    }

    bool adoptCandidate() override
    {
        std::optional<T> candidate = std::exchange(m_candidate, std::nullopt);
        if (!candidate)
            return false;
        const bool changed = !m_value || !(*m_value == *candidate);
        // What is let go is freed where it was made: a value decoded on a
        // worker is freed on one, off the UI thread.
        std::optional<T> gone = changed ? std::exchange(m_value, std::move(candidate)) : std::move(candidate);
        if (decodedOnWorker() && gone)
            releaseOnWorker(std::move(*gone));
        return changed;
    }

    void dropCandidate() override { m_candidate.reset(); }

    void runOnChange() override
    {
        if (m_onChange && m_value) {
            // A copy, so the handler may change the store while it runs.
            const T current = *m_value;
            const ChangeHandler handler = m_onChange;
            handler(current);
        }
    }

private:
    const Test m_isAbsent;
    const Test m_isEmpty;
    ChangeHandler m_onChange;
    Edit m_overlay;
    std::optional<T> m_value;
    std::optional<T> m_candidate;
};
