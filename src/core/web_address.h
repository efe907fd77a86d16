#pragma once

#include <string>
#include <string_view>

namespace cardinex {

// The host name of a web address: "https://www.example.com:8080/laws?x#y" gives
// "www.example.com". The scheme, user information, port, path, query and fragment are dropped;
// an address without a scheme is read the same way, so "www.example.com/" gives
// "www.example.com". Letters keep their case.
std::string WebAddressHost(std::string_view address);

}  // namespace cardinex
