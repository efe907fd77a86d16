#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/error.h"
#include "core/file_bytes.h"
#include "source/containers/compound_file.h"

// Writes, for each Word document given, a seed of doc_stream_fuzzer: the WordDocument stream's
// size in four little-endian bytes, that stream, then its table stream.
// usage: make_doc_stream_seeds OUTPUT_FOLDER DOCUMENT...
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_doc_stream_seeds OUTPUT_FOLDER DOCUMENT...\n");
        return 2;
    }
    for (int index = 2; index < argc; ++index) {
        try {
            const std::string bytes = cardinex::ReadFileBytes(argv[index]);
            const cardinex::CompoundFile file(bytes, argv[index]);
            const auto wordDocument = file.ReadStream("WordDocument");
            if (!wordDocument) continue;
            auto table = file.ReadStream("1Table");
            if (!table) table = file.ReadStream("0Table");
            std::string seed(4, '\0');
            for (int at = 0; at < 4; ++at) {
                seed[static_cast<std::size_t>(at)] =
                    static_cast<char>(wordDocument->size() >> (8 * at));
            }
            seed += *wordDocument;
            if (table) seed += *table;
            std::ofstream(std::filesystem::path(argv[1]) / std::to_string(index), std::ios::binary)
                << seed;
        } catch (const cardinex::Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
    return 0;
}
