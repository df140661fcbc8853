#pragma once

#include <functional>
#include <string>

// Where lines of text go: one call a line, without its line ending.
using LineOutput = std::function<void(const std::string& line)>;

// Writes one line to the debug log: the running runtime's trace output, else standard error.
void trace(const std::string& line);

// Writes one warning to the running runtime's warning output, else as the line
// "skimora: warning: <message>" to standard error.
void warn(const std::string& message);

// The default trace output: the line as it is on standard error.
void traceToStandardError(const std::string& line);

// The default warning output: "skimora: warning: <message>" on standard error.
void warnOnStandardError(const std::string& message);
