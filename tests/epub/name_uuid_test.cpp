#include "epub/name_uuid.h"

#include <gtest/gtest.h>

#include "epub/save_to_epub.h"

namespace cardinex::epub {
namespace {

// The expected values are those of other implementations of RFC 4122 (Python's uuid.uuid5 with
// NAMESPACE_URL); the long name takes SHA-1 over more than one block.
TEST(NameBasedUuid, MatchesVersion5OfTheUrlNamespace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "1b4db7eb-4057-5ddf-91e0-36dec72071f5"},
        {"urn:cardinex:law:59.FZ", "3715add1-8c41-53ae-92f1-47394a7b04ad"},
        {std::string(100, 'x'), "c4956a8f-abe3-5d39-8dfa-4bf25e22e84b"},
    };
    for (const auto& [name, uuid] : cases) EXPECT_EQ(NameBasedUuid(name), uuid) << name;
    EXPECT_EQ(BookIdentifier("59.FZ"), "urn:uuid:3715add1-8c41-53ae-92f1-47394a7b04ad");
}

}  // namespace
}  // namespace cardinex::epub
