#include <brenvik/buffer_store.h>
#include <tests/support/memory.h>
#include <tests/support/thread.h>

#include <atomic>
#include <cstring>
#include <list>

namespace {

using Store = Owner<HBUFFERSTORE, BufferStore_Destroy>;

// Notes the exceptions that Brenvik raises, as code and flags, in place of raising them.
using Raised = std::vector<DWORD>;
Raised raised;

void WINAPI NoteException(DWORD code, DWORD flags, DWORD, const ULONG_PTR*)
{
    raised.insert(raised.end(), {code, flags});
}

template <class Work>
Raised ExceptionsOf(Work work)
{
    const ImportPatch patch{"Brenvik.dll", "RaiseException", NoteException};
    work();
    return std::exchange(raised, {});
}

LONG InUse(HBUFFERSTORE store)
{
    LONG used, inUse;
    CHECK(BufferStore_CountInUse(store, &used, &inUse) == BufferStore_GetUsedCount(store));
    CHECK(used == inUse);
    return inUse;
}

} // namespace

TEST_CASE("a store of any buffer size hands each buffer out once, until it is released")
{
    for (const UINT size : {256u, 1u, 7u, 5000u}) {
        const Store store{BufferStore_Create(size, 3)};
        void* buffers[5] = {};
        REQUIRE(BufferStore_Allocate(store, buffers, 5) == 3);
        for (int i = 0; i < 3; ++i) {
            CHECK(std::string(static_cast<char*>(buffers[i]), size) == std::string(size, 0));
            std::memset(buffers[i], 'a' + i, size);
        }
        CHECK(BufferStore_Allocate(store, buffers + 3, 1) == 0);

        BufferStore_Release(store, buffers + 1, 1);
        CHECK(buffers[1] == As<void*>(-1));
        UINT bufferSize, count, reserved;
        LONG used;
        CHECK(BufferStore_GetInfo(store, &bufferSize, &count, &used, &reserved) == 0);
        CHECK(std::vector<UINT>{bufferSize, count, static_cast<UINT>(used)} == std::vector{size, 3u, 2u});
        REQUIRE(BufferStore_Allocate(store, buffers + 1, 2) == 1);
        CHECK(*static_cast<char*>(buffers[1]) == 'b');
    }
}

TEST_CASE("a shared buffer is free after its last release, and a free one cannot be shared")
{
    const Store store{BufferStore_Create(64, 2)};
    void *buffers[2], *shared[2] = {};
    BufferStore_Allocate(store, buffers, 1);
    buffers[1] = static_cast<BYTE*>(buffers[0]) + 64;
    const DebugOutput output;
    CHECK(ExceptionsOf([&] { CHECK(BufferStore_Share(store, buffers, shared, 2) == 1); }) == Raised{0xA0040101, 0});
    CHECK(output.Contains(") failed: not already shared\n"));
    BufferStore_Release(store, buffers, 1);
    CHECK(InUse(store) == 1);
    BufferStore_Release(store, shared, 1);
    CHECK(InUse(store) == 0);
}

TEST_CASE("an address that is no buffer is skipped by a release and stops a share")
{
    const Store store{BufferStore_Create(64, 2)};
    void *first, *shared[2];
    BufferStore_Allocate(store, &first, 1);
    BYTE* start = static_cast<BYTE*>(first);
    void* buffers[] = {nullptr, start - 64, start + 1, start + 128, first};
    const ExpectAssertions expected{"index < m_cBuffers", "NULL != pv", "!(diff < 0)", "0 == (diff % m_siBuffer)",
                                    "index < m_cBuffers"};
    CHECK(BufferStore_Share(store, buffers + 3, shared, 2) == 0);
    BufferStore_Release(store, buffers, 5);
    CHECK(InUse(store) == 0);
}

TEST_CASE("bad handles and impossible sizes raise exceptions")
{
    const LeakCheck leaks;
    DWORD forgery[32] = {};
    for (const HBUFFERSTORE handle : {HBUFFERSTORE{}, As<HBUFFERSTORE>(+forgery)})
        CHECK(ExceptionsOf([&] { BufferStore_GetBufferSize(handle); }) == Raised{0xE0040101, EXCEPTION_NONCONTINUABLE});
    for (const auto& size : {std::pair{0x10000u, 0x10001u}, {1u, 0x10000000u}, {0u, 4u}, {0x70000000u, 1u}}) {
        CHECK(ExceptionsOf([&] { CHECK(!BufferStore_Create(size.first, size.second)); }) ==
              Raised{0xE0040102, EXCEPTION_NONCONTINUABLE});
    }
    const FailingAllocation failure;
    CHECK(!BufferStore_Create(16, 1));
}

TEST_CASE("no buffer ever belongs to two threads")
{
    const Store store{BufferStore_Create(16, 3)};
    std::atomic<int> clashes;
    std::list<Thread> threads;
    while (threads.size() < 4) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                void* buffer;
                if (!BufferStore_Allocate(store, &buffer, 1))
                    continue;
                clashes += InterlockedIncrement(static_cast<LONG*>(buffer)) != 1;
                InterlockedDecrement(static_cast<LONG*>(buffer));
                BufferStore_Release(store, &buffer, 1);
            }
        });
    }
    threads.clear();
    CHECK(clashes == 0);
    CHECK(InUse(store) == 0);
}
