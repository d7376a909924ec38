/*
 * Builds and recognises the two-character strings for keys without a character.
 */
#include "platform/backend.hpp"

namespace quorvel::platform {

std::string extended_key(char scan_code) { return std::string{'\0', scan_code}; }

bool is_extended_key(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace quorvel::platform
