/*
 * Checks the allocator table and the blocks served through it. ProcessHeapAtor is an allocator on
 * the process heap that counts its references, so the tests can see whether the library gives back
 * what it takes. Handles come from AtorTable_Register and stop working after AtorTable_Unregister.
 */
#include <brenvik/memory.h>
#include <incpriv/cast.h>
#include <tests/support/memory.h>

namespace {

// An outside allocator, as an application would register one.
struct ProcessHeapAtor : IAtor {
    static ProcessHeapAtor& Of(IAtor* self) { return *static_cast<ProcessHeapAtor*>(self); }
    static LONG WINAPI AddRef(IAtor* self) { return ++Of(self).references; }
    // Deletes nothing at 0, since the tests keep the allocator on the stack.
    static LONG WINAPI Release(IAtor* self) { return --Of(self).references; }
    static void* WINAPI Alloc(IAtor*, UINT size) { return HeapAlloc(GetProcessHeap(), 0, size); }
    static void WINAPI Free(IAtor*, void* block) { HeapFree(GetProcessHeap(), 0, block); }
    static UINT WINAPI GetSize(IAtor*, void* block) { return HeapSize(GetProcessHeap(), 0, block); }
    static constexpr IAtorVtbl kTable = {AddRef, Release, Alloc, nullptr, Free, GetSize, nullptr};

    ProcessHeapAtor() : IAtor{&kTable} {}

    // Starts at 0, so the count is exactly what the library holds.
    LONG references = 0;
};

} // namespace

TEST_CASE("a registered allocator serves blocks, and every look-up is released")
{
    ProcessHeapAtor allocator;
    HATOR handle;
    REQUIRE(AtorTable_Register(&allocator, &handle, "test") == 0);
    BYTE flag = 1;
    CHECK(AtorTable_IsValid(handle, &flag, 0) == 0);
    CHECK(flag == 0);

    void* block = Mem_AtorAlloc(handle, 10);
    CHECK(Mem_GetSize(block) == 10);
    // No handle is passed: the block alone must lead back to its allocator.
    Mem_Free(block);
    // The one reference left is the table's own.
    CHECK(allocator.references == 1);

    CHECK(AtorTable_Unregister(handle) == 0);
    CHECK(allocator.references == 0);
    CHECK(AtorTable_Unregister(handle) == -1);
    CHECK(AtorTable_IsValid(handle, &flag, 0) == -1);
    CHECK(!Mem_AtorAlloc(handle, 10));
}

TEST_CASE("the table has 32 slots, and reuses a freed one")
{
    ProcessHeapAtor allocator;
    const DebugOutput output;
    std::vector<HATOR> handles;
    // Registers the same allocator until the table is full; 28 succeed because 4 slots are already
    // taken.
    for (HATOR handle; AtorTable_Register(&allocator, &handle, nullptr) == 0;)
        handles.push_back(handle);
    CHECK(handles.size() == 32 - 4);
    CHECK(output.Text() == "AtorTable_Register failure: no more slots!\n");

    HATOR reused;
    AtorTable_Unregister(handles[5]);
    AtorTable_Register(&allocator, &reused, nullptr);
    CHECK(reused == handles[5]);
    // Includes the reused handle, which equals handles[5], so no slot keeps a pointer to the local
    // allocator.
    for (const HATOR handle : handles)
        AtorTable_Unregister(handle);
}

TEST_CASE("a look-up traces a missing argument, but not an unknown handle")
{
    const DebugOutput output;
    IAtor* allocator;
    CHECK(AtorTable_Lookup(As<HATOR>(0x1234), &allocator) == -1);
    // Only this call may trace; the one before it, with a place for the result, must stay silent.
    CHECK(AtorTable_Lookup(As<HATOR>(0x1234), nullptr) == -1);
    CHECK(output.Text() == "Failed to lookup allocator (hAtor: 00001234)\n");
}

TEST_CASE("the library's allocators answer through IAtor")
{
    const LeakCheck leaks;
    IAtor* allocator;
    REQUIRE(AtorTable_Lookup(Mem_GetSmallAtor(), &allocator) == 0);
    const IAtorVtbl& call = *allocator->vtable;

    // Reallocating null allocates, and the new bytes hold the pattern <Zo>, cut off after 10.
    void* block = call.Realloc(allocator, nullptr, 10);
    CHECK(std::string(static_cast<char*>(block), 10) == "<Zo><Zo><Z");
    CHECK(call.GetSize(allocator, block) == 10);
    CHECK(call.GetSize(allocator, nullptr) == UINT_MAX);
    // A size of 0 frees the block and returns null.
    CHECK(call.Realloc(allocator, block, 0) == nullptr);
    call.Compact(allocator);
    // Gives back the look-up's reference, leaving one.
    CHECK(call.Release(allocator) == 1);
}
