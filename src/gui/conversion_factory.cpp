/*
 * Builds the default conversion: a TLawTextConverter that the caller owns and that reports to the
 * sink.
 */
#include "gui/conversion_factory.h"

#include "converter/law_text_converter.h"

namespace cardinex::gui {

std::unique_ptr<ConversionSteps> StartConverter(StatusSink& sink) {
    return std::make_unique<TLawTextConverter>(&sink);
}

}  // namespace cardinex::gui
