#pragma once

#include "host/HostOptions.h"

// Points the runtime's platform services (the save store among them) at the places the options name.
// Called once before the main movie loads.
void configureServices(const HostOptions& options);
