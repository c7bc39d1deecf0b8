#pragma once
// Heap allocations made so far by the benchmark process (the replaced operator new counts them).
#include <cstddef>

size_t benchHeapAllocations();
