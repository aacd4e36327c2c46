// What the module's code asks of a system, which a page does not have.
// The trace writes its programs' lines into writers that are never
// flushed; should one be, the write fails as a closed descriptor would.
#include <cerrno>
#include <cstddef>

#include "../../../common/sys.h"

namespace dv {
namespace sys {

bool write_all(int, const char*, std::size_t) {
  errno = EBADF;
  return false;
}

}  // namespace sys
}  // namespace dv

// The page's module runs on one thread that never ends: a thread_local's
// destructor has nothing to be registered for.
extern "C" int __cxa_thread_atexit(void (*)(void*), void*, void*) { return 0; }
