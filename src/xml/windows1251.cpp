#include "xml/windows1251.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <array>
#include <memory>

#include "core/error.h"

namespace cardinex::xml {
namespace {

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

Converter OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw Error(std::string("ICU offers no converter for ") + name);
    return converter;
}

// What ICU calls for a character that Windows-1251 lacks: it writes the character as an XML
// decimal reference. ICU's own UCNV_FROM_U_CALLBACK_ESCAPE with UCNV_ESCAPE_XML_DEC does the same
// for most characters, but passes over the default-ignorable ones (zero-width space, joiners,
// direction marks, U+FEFF ...) without a word, and the Annotara files are to lose nothing.
void WriteReference(const void* /*context*/, UConverterFromUnicodeArgs* args,
                    const UChar* /*codeUnits*/, int32_t /*length*/, UChar32 codePoint,
                    UConverterCallbackReason reason, UErrorCode* status) {
    if (reason != UCNV_UNASSIGNED) return;
    const std::string reference = "&#" + std::to_string(codePoint) + ";";
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, reference.data(), static_cast<int32_t>(reference.size()), 0,
                           status);
}

// The same for a conversion that is to fail: leaving the error as it is ends the conversion,
// where UCNV_FROM_U_CALLBACK_STOP too would pass over the default-ignorable characters.
void Stop(const void* /*context*/, UConverterFromUnicodeArgs* /*args*/, const UChar* /*codeUnits*/,
          int32_t /*length*/, UChar32 /*codePoint*/, UConverterCallbackReason /*reason*/,
          UErrorCode* /*status*/) {}

// ICU converts from UTF-8 to a single-byte code page in one pass, without going through UTF-16,
// as far as it can; from a character that needs a callback on, it goes through this buffer.
constexpr std::size_t kPivotSize = 1024;

// The two converters, opened once per thread: opening costs far more than converting a run of
// text, and a converter holds the state of one conversion at a time.
class Encoder {
public:
    Encoder() : utf8_(OpenConverter("UTF-8")), windows1251_(OpenConverter("windows-1251")) {
        // Invalid UTF-8 stops the conversion instead of becoming U+FFFD.
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(utf8_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                            &status);
        if (U_FAILURE(status)) throw Error("cannot set up the UTF-8 converter");
    }

    void Append(std::string& out, std::string_view text, Unmappable unmappable) {
        if (text.empty()) return;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setFromUCallBack(windows1251_.get(),
                              unmappable == Unmappable::umXmlCharRef ? WriteReference : Stop,
                              nullptr, nullptr, nullptr, &status);
        const char* source = text.data();
        const char* const sourceEnd = source + text.size();
        UChar* pivotSource = pivot_.data();
        UChar* pivotTarget = pivot_.data();
        std::size_t written = out.size();
        // Each character takes at least as many bytes in UTF-8 as in Windows-1251, so room for
        // the input's size is enough until character references make the output grow.
        out.resize(written + text.size());
        for (;;) {
            char* target = out.data() + written;
            ucnv_convertEx(windows1251_.get(), utf8_.get(), &target, out.data() + out.size(),
                           &source, sourceEnd, pivot_.data(), &pivotSource, &pivotTarget,
                           pivot_.data() + pivot_.size(), false, true, &status);
            written = static_cast<std::size_t>(target - out.data());
            if (status != U_BUFFER_OVERFLOW_ERROR) break;
            status = U_ZERO_ERROR;
            const auto left = static_cast<std::size_t>(sourceEnd - source);
            out.resize(out.size() + std::max(left, kPivotSize));
        }
        out.resize(written);
        if (U_SUCCESS(status)) return;
        // A conversion that stopped leaves its converters mid-character; one that ran to its end
        // leaves them ready for the next, which saves resetting them on every call.
        ucnv_reset(utf8_.get());
        ucnv_reset(windows1251_.get());
        if (status == U_INVALID_CHAR_FOUND) {
            throw Error("text holds a character that Windows-1251 cannot represent");
        }
        throw Error("text is not valid UTF-8");
    }

private:
    Converter utf8_;
    Converter windows1251_;
    std::array<UChar, kPivotSize> pivot_{};
};

}  // namespace

void AppendWindows1251(std::string& out, std::string_view text, Unmappable unmappable) {
    thread_local Encoder encoder;
    encoder.Append(out, text, unmappable);
}

}  // namespace cardinex::xml
