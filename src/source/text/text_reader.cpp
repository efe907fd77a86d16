#include "source/text/text_reader.h"

#include <array>
#include <optional>

#include "core/error.h"
#include "source/assembly/paragraph_list_source.h"
#include "source/encodings/text_encoding.h"
#include "source/text/text_paragraphs.h"

namespace cardinex {
namespace {

constexpr std::size_t kDecodeStep = std::size_t{1} << 20;

// The text in UTF-8, decoded a megabyte at a time; `done` is told of the bytes decoded, at
// their offset in the file.
std::string Decoded(std::string_view bytes, std::size_t offset, std::string_view encoding,
                    const std::function<void(std::size_t)>& done) {
    std::string text;
    // Room for the longest UTF-8 the bytes can make, three bytes for each (or for each pair of
    // UTF-16): the system gives memory only to what is written.
    text.reserve(3 * bytes.size());
    Utf8Decoder decoder(encoding);
    for (std::size_t at = 0; at < bytes.size(); at += kDecodeStep) {
        const std::string_view piece = bytes.substr(at, kDecodeStep);
        decoder.Append(piece, at + piece.size() == bytes.size(), text);
        if (done) done(offset + at + piece.size());
    }
    return text;
}

// Bytes that form no character, where the encoding makes that plain.
std::optional<std::string> Malformed(std::string_view bytes, std::string_view encoding) {
    if (encoding == "UTF-8" && !IsUtf8(bytes)) {
        return "some of its bytes are not UTF-8; they were read as U+FFFD";
    }
    if (encoding.starts_with("UTF-16") && bytes.size() % 2 != 0) {
        return "it ends inside a UTF-16 character, which was read as U+FFFD";
    }
    return std::nullopt;
}

}  // namespace

std::vector<SourceParagraph> ReadTextParagraphs(std::string_view bytes, const std::string& path,
                                                std::vector<std::string>* warnings) {
    return ReadTextParagraphList(bytes, path, warnings).TakeAll();
}

ParagraphList ReadTextParagraphList(std::string_view bytes, const std::string& path,
                                    std::vector<std::string>* warnings,
                                    const std::function<void(std::size_t)>& done) {
    if (!LooksLikeText(bytes)) throw FileError(path, "not a text file: it holds binary data");
    const std::optional<ByteOrderMark> mark = ByteOrderMarkOf(bytes);
    const std::size_t offset = mark ? mark->Length : 0;
    const std::string_view body = bytes.substr(offset);
    if ((!mark || mark->Encoding == "UTF-8") && IsUtf8(body)) {
        // Read where it lies.
        return ParagraphsOfText(body, [&done, offset](std::size_t end) {
            if (done) done(offset + end);
        });
    }
    const std::string encoding = mark ? std::string(mark->Encoding) : GuessEncoding(body);
    if (warnings) {
        if (auto problem = Malformed(body, encoding)) warnings->push_back(std::move(*problem));
    }
    try {
        return ParagraphsOfText(Decoded(body, offset, encoding, done));
    } catch (const FileError&) {
        throw;
    } catch (const Error& error) {
        throw FileError(path, error.what());
    }
}

namespace {

constexpr std::array<std::string_view, 1> kTextExtensions = {".txt"};

// Text is read from start to end, so the file's pages are freed as the reading passes them.
std::unique_ptr<ParagraphSource> OpenText(std::string_view bytes, const std::string& path,
                                          const ReadingContext& context) {
    std::vector<std::string> warnings;
    ParagraphList paragraphs = ReadTextParagraphList(bytes, path, &warnings, context.bytesDone);
    return std::make_unique<ParagraphListSource>(std::move(paragraphs), std::move(warnings));
}

}  // namespace

constinit const DocumentReader kTextReader = {"plain text", kTextExtensions, LooksLikeText,
                                              OpenText};

}  // namespace cardinex
