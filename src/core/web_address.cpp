#include "core/web_address.h"

namespace cardinex {

std::string WebAddressHost(std::string_view address) {
    if (const auto scheme = address.find("://"); scheme != std::string_view::npos) {
        address.remove_prefix(scheme + 3);
    }
    address = address.substr(0, address.find_first_of("/?#"));
    if (const auto user = address.rfind('@'); user != std::string_view::npos) {
        address.remove_prefix(user + 1);
    }
    // A bracketed IPv6 literal holds colons of its own; the port follows the bracket.
    const auto portFrom = address.starts_with('[') ? address.find(']') : 0;
    if (portFrom != std::string_view::npos) {
        address = address.substr(0, address.find(':', portFrom));
    }
    return std::string(address);
}

}  // namespace cardinex
