// These tests take sub-libraries down under the running program, and bring them up again.
#include <brenvik/memory.h>
#include <brenvik/sync.h>
#include <brenvik/text.h>
#include <brenvik/thread_storage.h>
#include <incpriv/owner.h>
#include <tests/support/debug_output.h>

namespace {

LONG WINAPI Uncounted(IAtor*) { return 1; }

} // namespace

TEST_CASE("a first initialise that cannot register its allocators leaves nothing behind")
{
    constexpr IAtorVtbl kFillerTable = {Uncounted, Uncounted};
    IAtor filler{&kFillerTable};
    BYTE flag;

    // The thread storage holds blocks, which must not outlive their heaps.
    Text_Uninitialise();
    TssStore_Uninitialise();
    const ScopeExit restore{[] {
        TssStore_Initialise();
        Text_Initialise();
    }};

    const HATOR small = Mem_GetSmallAtor();
    int references = 0;
    for (; AtorTable_IsValid(small, &flag, 0) == 0; ++references)
        Memory_Uninitialise();

    std::vector<HATOR> handles(30);
    for (HATOR& handle : handles)
        REQUIRE(AtorTable_Register(&filler, &handle, nullptr) == 0);
    CHECK(Memory_Initialise() == -1);
    CHECK(Memory_Initialise() == -1);
    for (int i = 0; i < 2; ++i)
        CHECK(AtorTable_Register(&filler, &handles.emplace_back(), nullptr) == 0);
    for (const HATOR handle : handles)
        AtorTable_Unregister(handle);

    for (int i = 0; i < references; ++i)
        CHECK(Memory_Initialise() == (i == 0));
    void* block = Mem_AllocDbg(__FILE__, __LINE__, 1);
    CHECK(block);
    Mem_FreeDbg(__FILE__, __LINE__, block);
}

TEST_CASE("after the last uninitialise the indexed sections refuse to lock")
{
    const AssertionLog log;
    int references = 0;
    for (; log.Expressions().empty(); ++references) {
        Sync_Uninitialise();
        Sync_Lock(csixFIRST);
        if (log.Expressions().empty())
            Sync_Unlock(csixFIRST);
    }
    CHECK(log.Expressions() == Strings{"s_apiinitinfo.cRefs > 0", "s_apiinitinfo.pvData != NULL"});
    while (references--)
        CHECK(Sync_Initialise() == 0);
}
