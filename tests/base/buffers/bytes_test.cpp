/*
 * Checks how buffers grow, shrink and keep their allocator, reading the capacity and the allocator
 * from the words just before the buffer's bytes.
 */
#include <brenvik/buffer.h>
#include <brenvik/memory.h>
#include <tests/support/memory.h>

namespace {

void* Resize(void* buffer, UINT size) { return Buffer_Realloc(buffer, size, __FILE__, __LINE__); }
UINT CapacityOf(void* buffer) { return static_cast<UINT*>(buffer)[-2]; }
std::string BytesOf(void* buffer) { return {static_cast<char*>(buffer), Buffer_GetSize(buffer)}; }

} // namespace

TEST_CASE("a buffer grows in steps of 64 bytes, and keeps its contents and its capacity")
{
    const LeakCheck leaks;
    void* buffer = Resize(nullptr, 1);
    CHECK(Resize(buffer, 64) == buffer);
    Buffer_Fill(buffer, 'a');
    buffer = Resize(buffer, 65);
    CHECK(BytesOf(buffer).starts_with(std::string(64, 'a')));
    CHECK(Resize(buffer, 2) == buffer);
    CHECK(BytesOf(buffer) == "aa");
    CHECK(CapacityOf(buffer) == 128);
    // A size of 0 frees the buffer and returns null, so the leak check finds nothing left.
    CHECK(!Resize(buffer, 0));
}

TEST_CASE("a buffer that cannot grow stays as it was, and one that can stays with its allocator")
{
    const LeakCheck leaks;
    void* buffer = Buffer_ReallocFromAtor(nullptr, 3, Mem_GetLargeAtor(), __FILE__, __LINE__);
    Buffer_Fill(buffer, 'x');
    // Rounded up to a multiple of 64, 0xFFFFFFFF and 0xFFFFFFC1 wrap to 0 in 32 bits; 0xFFFFFFC0
    // is such a multiple already.
    for (const UINT size : {0xFFFFFFFFu, 0xFFFFFFC1u, 0xFFFFFFC0u})
        CHECK(!Buffer_ReallocFromAtor(buffer, size, Mem_GetLargeAtor(), __FILE__, __LINE__));
    CHECK(BytesOf(buffer) == "xxx");

    // The first is raised by Resize, which names no allocator while the buffer belongs to the
    // large one; the second by the free through a null pointer.
    const ExpectAssertions expected{"!pbuff || pbuff->hAtor == hAtor", "&ppvBuffer != NULL"};
    buffer = Resize(buffer, 100);
    CHECK(static_cast<HATOR*>(buffer)[-3] == Mem_GetLargeAtor());
    Buffer_Free(nullptr, __FILE__, __LINE__);
    Buffer_Free(&buffer, __FILE__, __LINE__);
    CHECK(!buffer);
    Buffer_Free(&buffer, __FILE__, __LINE__);
    Buffer_Fill(buffer, 0);
    CHECK(Buffer_GetSize(buffer) == 0);
}
