#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/status_sink.h"

namespace cardinex {

// The three work steps of one conversion, as the dialog drives them: LoadDocument first, then
// either save in any combination. Destroying the conversion ends it.
class Conversion {
public:
    virtual ~Conversion() = default;

    virtual void LoadDocument(const std::string& path) = 0;
    virtual void SaveToFB2(const std::string& fileName, const std::string& coverFileName) = 0;
    virtual void SaveToAnnotara(const std::string& folder) = 0;
};

// Starts a conversion that reports to the given sink; the sink outlives the conversion.
using ConversionFactory = std::function<std::unique_ptr<Conversion>(StatusSink& sink)>;

}  // namespace cardinex
