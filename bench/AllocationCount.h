#pragma once

// Heap allocations made through operator new (every form) since the program started, counted by the
// replacements in AllocationCount.cpp that a benchmark program is linked with. What C libraries allocate
// with malloc (SDL, the graphics driver) is not counted.
long allocationCount();
