#include "source/html/html_encoding.h"

#include <cstring>

#include "source/encodings/text_encoding.h"
#include "source/html/html_sax.h"

namespace cardinex {
namespace {

// As far as a declaration is looked for: past the long style sheets that some pages put in
// their head before it, yet a small part of a large page.
constexpr std::size_t kDeclarationSearch = std::size_t{64} << 10;

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The value after `name=` in a list such as "text/html; charset=windows-1251" or
// 'version="1.0" encoding="utf-8"', without quotes; "" where there is none.
std::string ValueNamed(std::string_view text, std::string_view name) {
    const std::string lower = LowerAscii(text);
    std::size_t at = lower.find(name);
    if (at == std::string::npos) return {};
    at += name.size();
    while (at < lower.size() && lower[at] == ' ') ++at;
    if (at >= lower.size() || lower[at] != '=') return {};
    ++at;
    while (at < lower.size() && lower[at] == ' ') ++at;
    if (at < lower.size() && (lower[at] == '"' || lower[at] == '\'')) ++at;
    const std::size_t end = lower.find_first_of("\"'; \t\r\n", at);
    return std::string(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// Reads the head of a page for its declaration, and stops at the body or at the first one.
class DeclarationFinder : public HtmlEventHandler {
public:
    void StartElement(std::string_view name, const char* const* attributes) override {
        if (name == "body") {
            done_ = true;
            return;
        }
        if (name != "meta" || attributes == nullptr) return;
        std::string content;
        bool contentType = false;
        for (const char* const* a = attributes; a[0] != nullptr; a += 2) {
            const std::string_view value = a[1] == nullptr ? "" : a[1];
            if (std::strcmp(a[0], "charset") == 0) Found(value);
            if (std::strcmp(a[0], "http-equiv") == 0)
                contentType = LowerAscii(value) == "content-type";
            if (std::strcmp(a[0], "content") == 0) content = value;
        }
        if (contentType) Found(ValueNamed(content, "charset"));
    }
    void EndElement() override {}
    void Text(std::string_view) override {}
    void ProcessingInstruction(std::string_view target, std::string_view data) override {
        if (target == "xml") Found(ValueNamed(data, "encoding"));
    }
    bool Done() const override { return done_; }

    const std::optional<std::string>& Label() const { return label_; }

private:
    void Found(std::string_view label) {
        if (label.empty() || done_) return;
        label_ = std::string(label);
        done_ = true;
    }

    std::optional<std::string> label_;
    bool done_ = false;
};

}  // namespace

std::optional<std::string> DeclaredEncodingLabel(std::string_view bytes) {
    // Only the ASCII of the markup matters here; other bytes, of whatever encoding, become '?'
    // so that the parser reads them all alike.
    std::string head(bytes.substr(0, kDeclarationSearch));
    for (char& c : head) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    DeclarationFinder finder;
    ParseHtml(head, finder);
    return finder.Label();
}

bool IsUtf8Name(std::string_view name) { return LowerAscii(name) == "utf-8"; }

PageEncoding EncodingOfPage(std::string_view bytes, std::vector<std::string>& warnings) {
    if (const auto mark = ByteOrderMarkOf(bytes)) {
        return {std::string(mark->Encoding), mark->Length};
    }
    const auto label = DeclaredEncodingLabel(bytes);
    if (!label) return {GuessEncoding(bytes)};
    // A page of ASCII markup that says UTF-16 is UTF-8, as browsers read it.
    if (LowerAscii(*label).starts_with("utf-16")) return {"UTF-8"};
    if (auto named = EncodingNamed(*label)) return {std::move(*named)};
    PageEncoding guessed{GuessEncoding(bytes)};
    warnings.push_back("the page declares the encoding \"" + *label +
                       "\", which is not known here; it was read as " + guessed.Name);
    return guessed;
}

}  // namespace cardinex
