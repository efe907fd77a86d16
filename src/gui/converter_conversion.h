#pragma once

#include "gui/conversion.h"

namespace cardinex {

// A conversion by a TLawTextConverter that reads the source with the reader its content calls
// for.
std::unique_ptr<Conversion> StartConverter(StatusSink& sink);

}  // namespace cardinex
