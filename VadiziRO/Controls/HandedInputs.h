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
    // Keeps `value` and lets the state take it.
    template<typename T>
    void hand(QPointer<T> &slot, T *value)
    {
        if (slot == value)
            return;
        slot = value;
        takeInputs();
    }
    // Gives the state what it was handed so far.
    virtual void takeInputs() = 0;
};

// The common case: one area, read back as `area`, which `Data` (the state
// QML makes, deriving from this) attaches. The area is handed once, while QML
// makes the state, and no view reads it back: it notifies nothing.
template<typename Data, typename Area>
class HandedArea : public HandedInputs
{
public:
    Area *area() const { return m_handed; }
    void setArea(Area *area) { hand(m_handed, area); }

protected:
    void takeInputs() override { static_cast<Data *>(this)->attach(m_handed); }

    QPointer<Area> m_handed;
};
