// bench/support/alloc_counter.h — counts every heap allocation of a benchmark program.
//
// A benchmark that reports allocations per frame compiles bench/support/alloc_counter.cpp in (CMakeLists.txt
// lists which): it replaces the global operator new, plain and nothrow, single and array, with malloc
// underneath and a count beside it.
#pragma once

namespace gb::bench {

// Heap allocations made so far by the whole program.
long long allocations();

}  // namespace gb::bench
