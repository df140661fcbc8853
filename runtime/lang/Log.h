#pragma once

#include <functional>
#include <string>

// Writes one line "skimora: warning: <message>" to standard error.
void warn(const std::string& message);

// Replaces where warnings go; an empty function restores standard error. For tests.
void setWarningSink(std::function<void(const std::string&)> sink);
