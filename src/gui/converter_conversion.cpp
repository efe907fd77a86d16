/*
 * Adapts TLawTextConverter to the Conversion interface. ConverterConversion holds the converter by
 * value and forwards each of the three steps unchanged, so destroying the returned object also
 * destroys the converter.
 */
#include "gui/converter_conversion.h"

#include "converter/law_text_converter.h"

namespace cardinex {
namespace {

class ConverterConversion : public Conversion {
public:
    explicit ConverterConversion(StatusSink& sink) : converter_(&sink) {}

    void LoadDocument(const std::string& path) override { converter_.LoadDocument(path); }
    void SaveToFB2(const std::string& fileName, const std::string& coverFileName) override {
        converter_.SaveToFB2(fileName, coverFileName);
    }
    void SaveToAnnotara(const std::string& folder) override { converter_.SaveToAnnotara(folder); }

private:
    TLawTextConverter converter_;
};

}  // namespace

std::unique_ptr<Conversion> StartConverter(StatusSink& sink) {
    return std::make_unique<ConverterConversion>(sink);
}

}  // namespace cardinex
