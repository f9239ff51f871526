/*
 * Gives today's local date from the system, or a fixed date kept in two variables shared by the
 * whole program.
 */
#include "text/clock.h"

#include <ctime>

namespace chimelog {

namespace {
bool g_bFixed = false;
ClockDate g_fixed;
}  // namespace

ClockDate LocalDate() {
    if (g_bFixed) return g_fixed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ClockDate{local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                     static_cast<unsigned>(local.tm_mday)};
}

void SetLocalDate(ClockDate date) {
    g_fixed = date;
    g_bFixed = true;
}

void ResetLocalDate() {
    g_bFixed = false;
}

// The members save the old setting before the body overwrites it, so nested scopes must end in
// reverse order.
ScopedLocalDate::ScopedLocalDate(ClockDate date) : m_bHadDate(g_bFixed), m_previous(g_fixed) {
    SetLocalDate(date);
}

ScopedLocalDate::~ScopedLocalDate() {
    g_fixed = m_previous;
    g_bFixed = m_bHadDate;
}

}  // namespace chimelog
