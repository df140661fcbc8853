#pragma once

#include <string>
#include <string_view>

// `text` (UTF-8) made safe for a web address's query: every byte but A-Z a-z 0-9 - . _ ~ as %XX, upper-case
// hex.
std::string percentEncode(std::string_view text);
