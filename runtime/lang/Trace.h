#pragma once

#include <functional>
#include <string>

// Writes one line to the debug log (standard error unless a sink is installed).
void trace(const std::string& line);

// Replaces where trace lines go; an empty function restores standard error. For tests.
void setTraceSink(std::function<void(const std::string&)> sink);
