#pragma once

// The delay a poll loop waits after a refresh: doubled after each failure up
// to a ceiling, back to the base after a success. Seconds.
struct Backoff
{
    static constexpr double defaultCeiling = 120.0;

    double base = 15.0;
    double ceiling = defaultCeiling;
    double current = base;

    static Backoff make(double base, double ceiling = defaultCeiling) { return Backoff{base, ceiling, base}; }

    void step(bool failed)
    {
        if (!failed)
            current = base;
        else
            current = current * 2 <= ceiling ? current * 2 : ceiling;
    }
};
