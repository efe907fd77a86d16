#pragma once

#include <functional>
#include <memory>

#include "converter/conversion_steps.h"
#include "core/status_sink.h"

namespace cardinex::gui {

// Starts a conversion that reports to the given sink; the sink outlives the conversion.
using ConversionFactory = std::function<std::unique_ptr<ConversionSteps>(StatusSink& sink)>;

// A conversion by a TLawTextConverter that reads the source with the reader its content calls
// for.
std::unique_ptr<ConversionSteps> StartConverter(StatusSink& sink);

}  // namespace cardinex::gui
