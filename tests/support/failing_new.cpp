// Linked into a copy of the program for the tests: the allocation numbered
// by VARDLE_FAIL_ALLOCATION (counting from 1) fails as memory that has run
// out fails, calling the program's new-handler; every other one is malloc's.
// AddressSanitizer brings an allocator of its own, so there none fails.

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VARDLE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARDLE_OWN_ALLOCATOR 1
#endif
#endif

#ifndef VARDLE_OWN_ALLOCATOR

namespace {

unsigned long allocations = 0;

unsigned long failing_allocation() {
  static const unsigned long failing = [] {
    const char* text = std::getenv("VARDLE_FAIL_ALLOCATION");
    return text == nullptr ? 0ul : std::strtoul(text, nullptr, 10);
  }();
  return failing;
}

}  // namespace

void* operator new(std::size_t size) {
  const bool fails = ++allocations == failing_allocation();
  for (;;) {
    void* memory = fails ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (memory != nullptr) {
      return memory;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

#endif
