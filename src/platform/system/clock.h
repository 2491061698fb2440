#pragma once

#include <string>

namespace kv {

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The wall clock, replaceable in tests.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual LocalDateTime now() const = 0;
    // Today as yyyymmdd.
    [[nodiscard]] std::string todayKey() const;
};

// Local time of this machine.
class SystemClock : public Clock {
public:
    [[nodiscard]] LocalDateTime now() const override;
};

// A clock that stands still at a given moment.
class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDateTime t) : m_time(t) {}
    [[nodiscard]] LocalDateTime now() const override { return m_time; }
    void set(LocalDateTime t) { m_time = t; }

private:
    LocalDateTime m_time;
};

} // namespace kv
