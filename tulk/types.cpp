// The shared types are header-only; this file gives the library a source
// file before any other piece exists.
#include <tulk/types.h>
