#pragma once

#include <chrono>
#include <string>

namespace cardinex {

using ConversionTime = std::chrono::sys_seconds;

// The present moment, to the second: the date that an e-book states as its making.
ConversionTime ConversionTimeNow();

// The time in UTC as "2026-12-17" and as "2026-12-17T05:30:00Z".
std::string IsoDate(ConversionTime time);
std::string IsoDateTime(ConversionTime time);

}  // namespace cardinex
