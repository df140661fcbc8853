#include "host/Services.h"

void configureServices(const HostOptions&) {
    // The save store is not wired to the host yet: it keeps to its own default place until it is.
}
