#include "source/docx/docx_xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/error.h"

namespace cardinex {
namespace {

// A part held whole is fed in pieces of this size, so that expat never copies all of it
// into its buffer.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
// A token unfinished over more than this many bytes has its further pieces gathered; at most
// this many are gathered at once (expat counts a buffer's bytes in an int).
constexpr std::size_t kGatherAbove = std::size_t{1} << 20;
constexpr std::size_t kMostGathered = std::size_t{1} << 30;

struct KnownNamespace {
    std::string_view Uri;
    XmlNamespace Namespace;
};

// The transitional and the strict names of each vocabulary the reader tells apart.
constexpr KnownNamespace kKnownNamespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
     XmlNamespace::nsWordprocessing},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", XmlNamespace::nsWordprocessing},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006",
     XmlNamespace::nsMarkupCompatibility},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", XmlNamespace::nsMath},
    {"http://purl.oclc.org/ooxml/officeDocument/math", XmlNamespace::nsMath},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", XmlNamespace::nsDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/main", XmlNamespace::nsDrawing},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
     XmlNamespace::nsWordprocessingDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing",
     XmlNamespace::nsWordprocessingDrawing},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     XmlNamespace::nsRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", XmlNamespace::nsRelationships},
    {"urn:schemas-microsoft-com:vml", XmlNamespace::nsVml},
    {"urn:schemas-microsoft-com:office:office", XmlNamespace::nsOffice},
    {"urn:schemas-microsoft-com:office:word", XmlNamespace::nsWord},
};

// A qualified name split at its first colon: the prefix ("" when there is none) and the local
// name. Names are short, so one pass finds both the colon and the end.
std::pair<std::string_view, std::string_view> SplitQualifiedName(const char* name) {
    const char* colon = nullptr;
    const char* end = name;
    for (; *end != '\0'; ++end) {
        if (*end == ':' && colon == nullptr) colon = end;
    }
    if (colon == nullptr) return {std::string_view(), std::string_view(name, end)};
    return {std::string_view(name, colon), std::string_view(colon + 1, end)};
}

}  // namespace

// The namespace bindings in force: for each prefix, the namespaces bound to it, innermost last,
// so that a lookup takes the same time however many bindings a part declares. Expat reads the
// part without namespace processing, which is much faster; the bindings are kept here, and the
// last two prefixes looked up are remembered until the bindings change, since nearly every name
// has the same one and the attributes of text elements one more ("xml:space").
class XmlNamespaceScope {
public:
    // Takes the xmlns attributes of an element being started.
    void Open(const char** attributes) {
        std::uint32_t declared = 0;
        for (; *attributes != nullptr; attributes += 2) {
            if ((*attributes)[0] != 'x') continue;  // told by the first letter, no length taken
            const std::string_view name(*attributes);
            if (!name.starts_with("xmlns")) continue;
            std::string_view prefix;
            if (name.size() > 5) {
                if (name[5] != ':') continue;
                prefix = name.substr(6);
            }
            auto binding = bindings_.find(prefix);
            if (binding == bindings_.end()) {
                binding = bindings_.emplace(std::string(prefix), std::vector<XmlNamespace>{}).first;
            }
            binding->second.push_back(ClassifyNamespace(attributes[1]));
            declaredPrefixes_.push_back(&binding->first);
            ++declared;
        }
        declared_.push_back(declared);
        if (declared > 0) ForgetLookups();
    }

    void Close() {
        if (declared_.empty()) return;
        const std::uint32_t declared = declared_.back();
        declared_.pop_back();
        if (declared == 0) return;
        for (std::uint32_t i = 0; i < declared; ++i) {
            const auto binding = bindings_.find(*declaredPrefixes_.back());
            declaredPrefixes_.pop_back();
            binding->second.pop_back();
            if (binding->second.empty()) bindings_.erase(binding);
        }
        ForgetLookups();
    }

    // The namespace bound to the prefix, or nullopt when it is bound to none. The prefix
    // "xml" is always bound, to a namespace the reader does not tell apart.
    std::optional<XmlNamespace> Resolve(std::string_view prefix) const {
        for (std::size_t age = 0; age < remembered_; ++age) {
            const std::size_t slot = (newest_ + age) % recent_.size();
            if (recent_[slot].Prefix == prefix) {
                newest_ = slot;
                return recent_[slot].Namespace;
            }
        }
        std::optional<XmlNamespace> found;
        if (const auto binding = bindings_.find(prefix); binding != bindings_.end()) {
            found = binding->second.back();
        }
        if (!found && (prefix.empty() || prefix == "xml")) found = XmlNamespace::nsOther;
        newest_ = (newest_ + 1) % recent_.size();  // the older one makes way
        recent_[newest_].Prefix.assign(prefix);
        recent_[newest_].Namespace = found;
        remembered_ = std::min(remembered_ + 1, recent_.size());
        return found;
    }

private:
    // Looks a prefix up as a string_view, without making a string of it.
    struct PrefixHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view prefix) const {
            return std::hash<std::string_view>{}(prefix);
        }
    };

    struct Lookup {
        std::string Prefix;
        std::optional<XmlNamespace> Namespace;
    };

    void ForgetLookups() { remembered_ = 0; }

    std::unordered_map<std::string, std::vector<XmlNamespace>, PrefixHash, std::equal_to<>>
        bindings_;
    // The prefix of each binding in force, in the order declared; a map's keys stay in place.
    std::vector<const std::string*> declaredPrefixes_;
    std::vector<std::uint32_t> declared_;  // bindings of each open element
    mutable std::array<Lookup, 2> recent_;
    mutable std::size_t newest_ = 0;      // the slot of recent_ looked up last
    mutable std::size_t remembered_ = 0;  // how many slots of recent_ hold a lookup
};

XmlNamespace ClassifyNamespace(std::string_view uri) {
    for (const KnownNamespace& known : kKnownNamespaces) {
        if (known.Uri == uri) return known.Namespace;
    }
    return XmlNamespace::nsOther;
}

const char* XmlAttributes::Find(XmlNamespace ns, std::string_view name) const {
    for (const char** attribute = list_; *attribute != nullptr; attribute += 2) {
        const auto [prefix, local] = SplitQualifiedName(*attribute);
        if (local != name) continue;
        const XmlNamespace attributeNs =
            prefix.empty() ? XmlNamespace::nsOther
                           : scope_.Resolve(prefix).value_or(XmlNamespace::nsOther);
        if (attributeNs == ns) return attribute[1];
    }
    return nullptr;
}

XmlNamespace XmlAttributes::NamespaceOfPrefix(std::string_view prefix) const {
    return scope_.Resolve(prefix).value_or(XmlNamespace::nsOther);
}

class XmlPartParser::Expat {
public:
    Expat(XmlPartHandler& handler, const std::string& path, const std::string& part)
        : handler_(handler), path_(path), part_(part) {
        parser_ = XML_ParserCreate(nullptr);
        if (parser_ == nullptr) throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Expat::OnStart, &Expat::OnEnd);
        XML_SetCharacterDataHandler(parser_, &Expat::OnText);
        XML_SetStartDoctypeDeclHandler(parser_, &Expat::OnDoctype);
    }
    ~Expat() { XML_ParserFree(parser_); }

    Expat(const Expat&) = delete;
    Expat& operator=(const Expat&) = delete;

    char* Room(std::size_t size) {
        if (gathering_) {
            gathered_.resize(gatheredLength_ + size);
            return gathered_.data() + gatheredLength_;
        }
        void* room = XML_GetBuffer(parser_, static_cast<int>(size));
        if (room == nullptr && size > 0) Check(XML_STATUS_ERROR);
        return static_cast<char*>(room);
    }

    // Expat scans a token that a piece leaves unfinished anew with every further piece, so a
    // name, an attribute value or a comment of many megabytes would cost its length once per
    // piece. While one is unfinished, pieces are gathered until they are as many bytes as it
    // has so far, and handed over together: each byte is then scanned a few times at most.
    void Parse(std::size_t length) {
        fed_ += length;
        if (gathering_) {
            gatheredLength_ += length;
            if (gatheredLength_ < std::min(unfinished_, kMostGathered)) return;
            const XML_Status status =
                XML_Parse(parser_, gathered_.data(), static_cast<int>(gatheredLength_), XML_FALSE);
            gatheredLength_ = 0;
            Check(status);
        } else {
            Check(XML_ParseBuffer(parser_, static_cast<int>(length), XML_FALSE));
        }
        unfinished_ = fed_ - std::min(fed_, lastEvent_);
        gathering_ = unfinished_ > kGatherAbove;
        if (!gathering_) gathered_ = std::string();
    }

    // Expat refuses to parse its own buffer before it has handed one out, as for an empty part.
    void Finish() {
        Check(XML_Parse(parser_, gathered_.data(), static_cast<int>(gatheredLength_), XML_TRUE));
    }

private:
    // An error at the end of the input has no position of its own.
    std::string Offset() const {
        const XML_Index index = XML_GetCurrentByteIndex(parser_);
        return std::to_string(index >= 0 ? static_cast<std::size_t>(index) : fed_);
    }

    // Raises what stopped the parse: a handler's exception, a document type declaration or
    // malformed XML.
    void Check(XML_Status status) {
        if (failure_) std::rethrow_exception(failure_);
        if (doctype_) {
            throw FileError(path_, "the part " + part_ +
                                       " has a document type declaration, which a Word document "
                                       "may not have");
        }
        if (status != XML_STATUS_OK) {
            if (XML_GetErrorCode(parser_) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
            throw FileError(path_, "malformed XML in the part " + part_ + " at byte " + Offset() +
                                       ": " + XML_ErrorString(XML_GetErrorCode(parser_)));
        }
    }

    static Expat& Of(void* data) { return *static_cast<Expat*>(data); }

    // Where the token being reported starts, in the bytes fed so far.
    void NoteEvent() {
        const XML_Index index = XML_GetCurrentByteIndex(parser_);
        if (index >= 0) lastEvent_ = static_cast<std::size_t>(index);
    }

    // Expat is C: an exception must not unwind through it, so the first one is kept, the
    // parse stopped, and the exception thrown again once expat has returned.
    template <typename Call>
    void Guard(Call call) {
        if (failure_) return;
        try {
            call();
        } catch (...) {
            failure_ = std::current_exception();
            XML_StopParser(parser_, XML_FALSE);
        }
    }

    static void OnStart(void* data, const char* name, const char** attributes) {
        Expat& self = Of(data);
        self.NoteEvent();
        self.Guard([&] {
            self.scope_.Open(attributes);
            const auto [prefix, local] = SplitQualifiedName(name);
            const std::optional<XmlNamespace> ns = self.scope_.Resolve(prefix);
            if (!ns) {
                throw FileError(self.path_, "malformed XML in the part " + self.part_ +
                                                " at byte " + self.Offset() + ": unbound prefix " +
                                                std::string(prefix));
            }
            self.handler_.StartElement(*ns, local, XmlAttributes(attributes, self.scope_));
        });
    }
    static void OnEnd(void* data, const char*) {
        Expat& self = Of(data);
        self.NoteEvent();
        self.Guard([&] {
            self.handler_.EndElement();
            self.scope_.Close();
        });
    }
    static void OnText(void* data, const char* text, int length) {
        Expat& self = Of(data);
        self.NoteEvent();
        self.Guard(
            [&] { self.handler_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
    }
    static void OnDoctype(void* data, const char*, const char*, const char*, int) {
        Expat& self = Of(data);
        self.doctype_ = true;
        XML_StopParser(self.parser_, XML_FALSE);
    }

    XmlPartHandler& handler_;
    const std::string& path_;
    const std::string& part_;
    XML_Parser parser_ = nullptr;
    XmlNamespaceScope scope_;
    std::size_t fed_ = 0;
    std::size_t lastEvent_ = 0;   // where the last token reported starts
    std::size_t unfinished_ = 0;  // bytes fed since, which expat holds unfinished
    bool gathering_ = false;
    std::string gathered_;  // pieces gathered while a long token is unfinished
    std::size_t gatheredLength_ = 0;
    std::exception_ptr failure_;
    bool doctype_ = false;
};

XmlPartParser::XmlPartParser(XmlPartHandler& handler, const std::string& path,
                             const std::string& part)
    : expat_(std::make_unique<Expat>(handler, path, part)) {}

XmlPartParser::~XmlPartParser() = default;

void XmlPartParser::Feed(std::string_view piece) {
    if (piece.empty()) return;
    std::memcpy(Room(piece.size()), piece.data(), piece.size());
    ParseFilled(piece.size());
}

char* XmlPartParser::Room(std::size_t size) { return expat_->Room(size); }

void XmlPartParser::ParseFilled(std::size_t length) { expat_->Parse(length); }

void XmlPartParser::Finish() { expat_->Finish(); }

void ParseXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler) {
    XmlPartParser parser(handler, path, part);
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes) {
        parser.Feed(bytes.substr(offset, kPieceBytes));
    }
    parser.Finish();
}

}  // namespace cardinex
