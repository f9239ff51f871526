// The one clock the core reads today's local date from. Tests set it to a fixed
// day so that Today and the completion of two-digit years are reproducible.
#pragma once

#include <cstdint>

namespace chimelog {

struct ClockDate {
    std::int32_t year = 0;
    unsigned month = 0;  // 1 to 12
    unsigned day = 0;    // 1 to 31

    bool operator==(const ClockDate&) const = default;
};

// Today's local date: the system's local time unless a test has set a date.
ClockDate LocalDate();

// Fixes the date LocalDate gives until ResetLocalDate.
void SetLocalDate(ClockDate date);
void ResetLocalDate();

// Sets the date for the lifetime of the object and puts back the previous setting after.
class ScopedLocalDate {
public:
    explicit ScopedLocalDate(ClockDate date);
    ~ScopedLocalDate();
    ScopedLocalDate(const ScopedLocalDate&) = delete;
    ScopedLocalDate& operator=(const ScopedLocalDate&) = delete;

private:
    bool m_bHadDate;
    ClockDate m_previous;
};

}  // namespace chimelog
