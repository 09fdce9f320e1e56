#pragma once
#include <QPointer>

// A view state that QML makes is handed its area (and whatever else it reads)
// as properties bound to what the window's root shows. It takes each as it
// comes, while QML still makes it, so it is ready where a state made over its
// area would be. It holds them weakly: without them, or once they are gone,
// the state shows nothing.
class HandedInputs
{
public:
    virtual ~HandedInputs() = default;

protected:
    // Keeps `value` and lets the state take it; false when it was there already.
    template<typename T>
    bool hand(QPointer<T> &slot, T *value)
    {
        if (slot == value)
            return false;
        slot = value;
        takeInputs();
        return true;
    }
    // Gives the state what it was handed so far.
    virtual void takeInputs() = 0;
};

// The common case: one area, read back as `area`.
template<typename Area>
class HandedArea : public HandedInputs
{
public:
    Area *area() const { return m_handed; }

protected:
    bool handArea(Area *area) { return hand(m_handed, area); }

    QPointer<Area> m_handed;
};
