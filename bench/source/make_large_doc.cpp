#include <cstdio>
#include <fstream>

#include "large_doc.h"

// Writes the benchmark's large Word document to a file, so that the memory a whole reading
// takes can be measured on the command-line tool: make_large_doc OUTPUT.doc
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_doc OUTPUT.doc\n");
        return 2;
    }
    const std::string doc = cardinex::LargeDoc();
    if (doc.empty()) {
        std::fprintf(stderr, "the corpus is absent\n");
        return 1;
    }
    std::ofstream(argv[1], std::ios::binary) << doc;
    return 0;
}
