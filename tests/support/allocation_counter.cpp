// The counting global operator new and the matching delete. They reach a
// test program with count(): the linker takes this file from the support
// library only for the programs that call it.
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

long allocation_counter::count()
{
    return g_allocations.load();
}

void * operator new(std::size_t size)
{
    ++g_allocations;
    void * p = std::malloc(size == 0 ? 1 : size);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

void operator delete(void * p) noexcept
{
    std::free(p);
}

void operator delete(void * p, std::size_t) noexcept
{
    std::free(p);
}
