// Counts every allocation of a test program, so that a test can check that
// a loop in its steady state allocates nothing. A program that calls
// count() gets the counting global operator new of allocation_counter.cpp.
#ifndef TULK_TESTS_SUPPORT_ALLOCATION_COUNTER_H
#define TULK_TESTS_SUPPORT_ALLOCATION_COUNTER_H

namespace allocation_counter {

// Allocations made by operator new since the program started.
long count();

}  // namespace allocation_counter

#endif
