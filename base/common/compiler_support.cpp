// What generated code expects of a C runtime. Linked whole into each library, since the last two are weak references.
#include <brenvik/runtime.h>
#include <incpriv/chars.h>

extern "C" {

void* memset(void* destination, int value, size_t length) { return Rt_memset(destination, value, length); }
void* memcpy(void* destination, const void* source, size_t length) { return Rt_memmove(destination, source, length); }
void* memmove(void* destination, const void* source, size_t length) { return Rt_memmove(destination, source, length); }
int memcmp(const void* first, const void* second, size_t length) { return Rt_memcmp(first, second, length); }
size_t strlen(const char* text) { return rt::Length(text); }

// Static objects are never destroyed.
int atexit(void (*)()) { return 0; }

void __cxa_pure_virtual() { Rt_purecall(); }
}
