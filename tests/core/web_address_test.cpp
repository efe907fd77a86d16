#include "core/web_address.h"

#include <gtest/gtest.h>

namespace cardinex {
namespace {

// The FB2 document-info names the maker by host name; any other part of the address there is
// a fault.
TEST(WebAddressHost, KeepsOnlyTheHostName) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.example.com/", "www.example.com"},
        {"http://www.example.com", "www.example.com"},
        {"www.example.com", "www.example.com"},
        {"www.example.com/", "www.example.com"},
        {"https://www.example.com:8443/laws/index.html?lang=ru#top", "www.example.com"},
        {"https://user:secret@www.example.com/", "www.example.com"},
        {"https://www.example.com/contact@us", "www.example.com"},
        {"HTTPS://WWW.Example.COM/", "WWW.Example.COM"},
        {"https://пример.рф/", "пример.рф"},
        {"http://[2001:db8::1]:8080/", "[2001:db8::1]"},
        {"", ""},
    };
    for (const auto& [address, host] : cases) EXPECT_EQ(WebAddressHost(address), host) << address;
}

}  // namespace
}  // namespace cardinex
