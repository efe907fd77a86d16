/*
 * Splits a second-precision system time into UTC calendar and clock fields and prints them as an
 * ISO 8601 date or date-time. Both formatters go through Split, and ConversionTimeNow supplies the
 * current time cut to whole seconds.
 */
#include "core/conversion_time.h"

#include <cstdio>

namespace cardinex {
namespace {

struct UtcParts {
    int Year;
    unsigned Month, Day;
    long Hours, Minutes, Seconds;
};

UtcParts Split(ConversionTime time) {
    // Flooring, not truncating, keeps a time before 1970 on its own day, so the remainder given to
    // hh_mm_ss is never negative.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss clock(time - days);
    return {int(date.year()),
            unsigned(date.month()),
            unsigned(date.day()),
            static_cast<long>(clock.hours().count()),
            static_cast<long>(clock.minutes().count()),
            static_cast<long>(clock.seconds().count())};
}

}  // namespace

ConversionTime ConversionTimeNow() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string IsoDate(ConversionTime time) {
    const UtcParts parts = Split(time);
    char text[64];
    // %04d pads a year such as 987 to "0987", so the date keeps its fixed width.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", parts.Year, parts.Month, parts.Day);
    return text;
}

std::string IsoDateTime(ConversionTime time) {
    const UtcParts parts = Split(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", parts.Year, parts.Month,
                  parts.Day, parts.Hours, parts.Minutes, parts.Seconds);
    return text;
}

}  // namespace cardinex
