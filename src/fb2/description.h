/*
 * Typed views of an FB2 description block. Each class pairs a constexpr table of name, index and
 * kind entries with accessors that pass the same index to TXmlNodeProp, which is built on the
 * wrapped element with that table. TDescription reaches the title-info, document-info and
 * publish-info views through their kinds. Title-info and document-info reach TAuthorNodeInfo and
 * TTextNodeInfo the same way, so the views nest as the elements do.
 */
#pragma once

#include <array>

#include "fb2/text_node_info.h"
#include "fb2/xml_node_prop.h"

namespace cardinex::fb2 {

// The wrappers of the description block. Each declares its property table; the named
// accessors forward to the indexed ones of TXmlNodeProp.

// An "author" or "translator" element.
class TAuthorNodeInfo : public TXmlNodeProp {
public:
    // Indices run 1 to 6 in table order, and each accessor below must pass the index of its row.
    // The array size must equal the number of entries: fewer entries would leave value-initialized
    // rows, more would not compile.
    static constexpr std::array<NodeProp, 6> kProps = {{
        {"first_name", 1, PropKind::pkText},
        {"middle_name", 2, PropKind::pkText},
        {"last_name", 3, PropKind::pkText},
        {"nickname", 4, PropKind::pkText},
        {"home_page", 5, PropKind::pkText},
        {"email", 6, PropKind::pkText},
    }};

    // The same wrapper type serves both the author and the translator entries of title-info and
    // the author of document-info.
    explicit TAuthorNodeInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TextProperty first_name() { return {*this, 1}; }
    TextProperty middle_name() { return {*this, 2}; }
    TextProperty last_name() { return {*this, 3}; }
    TextProperty nickname() { return {*this, 4}; }
    TextProperty home_page() { return {*this, 5}; }
    TextProperty email() { return {*this, 6}; }
};

// The "title-info" element.
class TTitleInfo : public TXmlNodeProp {
public:
    // The kind of each row decides which accessor reads it: pkText rows through TextProperty,
    // pkAuthor rows through GetAuthor, pkTextInfo rows through GetTextInfo.
    static constexpr std::array<NodeProp, 8> kProps = {{
        {"lang", 1, PropKind::pkText},
        {"src_lang", 2, PropKind::pkText},
        {"author", 3, PropKind::pkAuthor},
        {"translator", 4, PropKind::pkAuthor},
        {"book_title", 5, PropKind::pkTextInfo},
        {"annotation", 6, PropKind::pkTextInfo},
        {"keywords", 7, PropKind::pkText},
        {"genre", 8, PropKind::pkText},
    }};

    explicit TTitleInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TextProperty lang() { return {*this, 1}; }
    TextProperty src_lang() { return {*this, 2}; }
    // Author and translator are two rows of the same kind, told apart only by their indices 3 and
    // 4.
    TAuthorNodeInfo& author() { return GetAuthor(3); }
    TAuthorNodeInfo& translator() { return GetAuthor(4); }
    // Book title and annotation both come back as TTextNodeInfo views, selected by indices 5 and
    // 6.
    TTextNodeInfo& book_title() { return GetTextInfo(5); }
    TTextNodeInfo& annotation() { return GetTextInfo(6); }
    TextProperty keywords() { return {*this, 7}; }
    TextProperty genre() { return {*this, 8}; }
};

// The "document-info" element.
class TDocumentInfo : public TXmlNodeProp {
public:
    // Author and history take indices 6 and 7, after the five text rows, and the accessors below
    // must keep those numbers.
    static constexpr std::array<NodeProp, 7> kProps = {{
        {"program_used", 1, PropKind::pkText},
        {"src_url", 2, PropKind::pkText},
        {"src_ocr", 3, PropKind::pkText},
        {"id", 4, PropKind::pkText},
        {"version", 5, PropKind::pkText},
        {"author", 6, PropKind::pkAuthor},
        {"history", 7, PropKind::pkTextInfo},
    }};

    explicit TDocumentInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TextProperty program_used() { return {*this, 1}; }
    TextProperty src_url() { return {*this, 2}; }
    TextProperty src_ocr() { return {*this, 3}; }
    TextProperty id() { return {*this, 4}; }
    TextProperty version() { return {*this, 5}; }
    // The author of document-info is the same kind of view as the title-info author but is reached
    // through its own row, index 6.
    TAuthorNodeInfo& author() { return GetAuthor(6); }
    TTextNodeInfo& history() { return GetTextInfo(7); }
};

// The "publish-info" element.
class TPublishInfo : public TXmlNodeProp {
public:
    // Every row here is plain text, so each accessor returns a TextProperty.
    static constexpr std::array<NodeProp, 5> kProps = {{
        {"book_name", 1, PropKind::pkText},
        {"publisher", 2, PropKind::pkText},
        {"city", 3, PropKind::pkText},
        {"year", 4, PropKind::pkText},
        {"isbn", 5, PropKind::pkText},
    }};

    explicit TPublishInfo(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    TextProperty book_name() { return {*this, 1}; }
    TextProperty publisher() { return {*this, 2}; }
    TextProperty city() { return {*this, 3}; }
    TextProperty year() { return {*this, 4}; }
    TextProperty isbn() { return {*this, 5}; }
};

// The "description" element.
class TDescription : public TXmlNodeProp {
public:
    // Each row has a kind of its own, and each kind is read through its matching Get method in the
    // accessors below.
    static constexpr std::array<NodeProp, 3> kProps = {{
        {"title_info", 1, PropKind::pkTitleInfo},
        {"document_info", 2, PropKind::pkDocumentInfo},
        {"publish_info", 3, PropKind::pkPublishInfo},
    }};

    explicit TDescription(pugi::xml_node node) : TXmlNodeProp(node, kProps) {}

    // Each accessor returns a reference obtained from the base class by index, not a new object.
    TTitleInfo& title_info() { return GetTitleInfo(1); }
    TDocumentInfo& document_info() { return GetDocumentInfo(2); }
    TPublishInfo& publish_info() { return GetPublishInfo(3); }
};

}  // namespace cardinex::fb2
