#include "runtime/lang/Log.h"

#include "runtime/Runtime.h"

#include <iostream>

void trace(const std::string& line) {
    // The host reports some things before its runtime exists, and after it has gone.
    if (const Runtime* runtime = Runtime::running()) {
        runtime->options().trace(line);
    } else {
        traceToStandardError(line);
    }
}

void warn(const std::string& message) {
    if (const Runtime* runtime = Runtime::running()) {
        runtime->options().warning(message);
    } else {
        warnOnStandardError(message);
    }
}

void traceToStandardError(const std::string& line) {
    std::cerr << line << '\n';
}

void warnOnStandardError(const std::string& message) {
    std::cerr << "skimora: warning: " << message << '\n';
}
