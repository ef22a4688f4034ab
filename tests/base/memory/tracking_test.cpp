#include <brenvik/memory.h>
#include <brenvik/memory_tracking.h>
#include <tests/support/memory.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

std::function<int(ZoMTEvent&)> behaviour;
ZoMTEvent seen;

int WINAPI Hook(ZoMTEvent* event)
{
    seen = *event;
    return behaviour(*event);
}

BOOL Install(DWORD mask)
{
    ZoMTHooks hooks{mask};
    std::ranges::fill(hooks.slots, Hook);
    return ZoMT_SetHooks(&hooks);
}

// The event's code, size, block, result block and result size.
using Fields = std::vector<int>;

Fields Seen()
{
    CHECK(seen.thread == GetCurrentThreadId());
    return {As<int>(seen.event), As<int>(seen.size), As<int>(seen.block), As<int>(seen.resultBlock),
            As<int>(seen.resultSize)};
}

} // namespace

TEST_CASE("the mask switches slots on and off, and hooks cannot be changed from inside one")
{
    UINT size = 1;
    behaviour = [](ZoMTEvent& event) { return event.size = 64, Install(0); };
    CHECK(Install(ZOMT_BIT(ZOMT_PRE_ALLOC)));
    CHECK(ZoMT_CallPreAlloc(nullptr, 0, nullptr, &size, 0) == 0);
    CHECK(size == 64);

    CHECK(Install(ZOMT_BIT(ZOMT_PRE_FREE)));
    CHECK(ZoMT_CallPreAlloc(nullptr, 0, nullptr, nullptr, 0) == 1);
    ZoMTHooks all{}, one{ZOMT_BIT(ZOMT_PRE_ALLOC)};
    ZoMT_GetHooks(&all);
    ZoMT_GetHooks(&one);
    CHECK(all.mask == 16);
    CHECK((all.slots[ZOMT_PRE_FREE] && one.slots[ZOMT_PRE_ALLOC] && !one.slots[ZOMT_PRE_FREE]));

    const ExpectAssertions expected{"phooks", "phooks"};
    ZoMT_GetHooks(nullptr);
    CHECK(!ZoMT_SetHooks(nullptr));
}

TEST_CASE("each dispatcher shows its hook the operation, and takes back what the hook may change")
{
    Install(0xFF);
    behaviour = [](ZoMTEvent& event) { return event = {0, 0, 10, As<void*>(20), As<void*>(30), 40}, 7; };
    UINT size, resultSize;
    void *block, *result;
    const auto taken = [&] {
        return Fields{As<int>(std::exchange(size, 1)), As<int>(std::exchange(block, As<void*>(2))),
                      As<int>(std::exchange(result, As<void*>(3))), As<int>(std::exchange(resultSize, 4))};
    };
    size = resultSize = 0;
    block = result = nullptr;
    taken();

    CHECK(ZoMT_CallPreAlloc(nullptr, 0, &result, &size, 0) == 1);
    CHECK(Seen() == Fields{1, 1, 0, 0, 0});
    CHECK(taken() == Fields{10, 2, 3, 4});
    ZoMT_CallPostAlloc(nullptr, 0, &result, size, 0);
    CHECK(Seen() == Fields{2, 1, 0, 3, 0});
    CHECK(taken() == Fields{1, 2, 30, 4});
    CHECK(ZoMT_CallPreRealloc(nullptr, 0, &block, &result, &size, 0) == 7);
    CHECK(Seen() == Fields{4, 1, 2, 0, 0});
    CHECK(taken() == Fields{10, 20, 3, 4});
    ZoMT_CallPostRealloc(nullptr, 0, block, &result, size, 0);
    CHECK(Seen() == Fields{8, 1, 2, 3, 0});
    CHECK(taken() == Fields{1, 2, 30, 4});
    CHECK(ZoMT_CallPreFree(nullptr, 0, &block, 0) == 7);
    CHECK(Seen() == Fields{16, 0, 2, 0, 0});
    CHECK(taken() == Fields{1, 20, 3, 4});
    ZoMT_CallPostFree(nullptr, 0, block, 0);
    CHECK(Seen() == Fields{32, 0, 2, 0, 0});
    CHECK(ZoMT_CallPreGetSize(nullptr, 0, &block, &resultSize, 0) == 7);
    CHECK(Seen() == Fields{64, 0, 2, 0, 0});
    CHECK(taken() == Fields{1, 20, 3, 4});
    ZoMT_CallPostGetSize(nullptr, 0, block, &resultSize, 0);
    CHECK(Seen() == Fields{128, 0, 2, 0, 4});
    CHECK(taken() == Fields{1, 2, 3, 40});

    behaviour = [](ZoMTEvent& event) {
        return event.resultBlock = As<void*>(30), event.resultSize = event.handled = 40, 0;
    };
    CHECK(ZoMT_CallPreAlloc(nullptr, 0, &result, &size, 0) == 1);
    CHECK(ZoMT_CallPreGetSize(nullptr, 0, &block, &resultSize, 0) == 1);
    CHECK(ZoMT_CallPreFree(nullptr, 0, &block, 0) == 0);
    CHECK(taken() == Fields{1, 2, 30, 40});
}

TEST_CASE("tracked calls restore the flags unless told to keep them, and call no hook")
{
    const LeakCheck leaks;
    Install(0xFF);
    behaviour = [](ZoMTEvent&) { return 0; };
    seen = {};
    ZoMT_SetFlags(5);
    void* block = ZoMT_Alloc(8, 3);
    CHECK(ZoMT_GetFlags() == 5);
    block = ZoMT_Realloc(block, 16, ZOMT_KEEP_FLAGS | 3);
    CHECK(Mem_GetSizeDbg(nullptr, 0, block) == 16);
    ZoMT_Free(block, 1);
    CHECK(ZoMT_SetFlags(0) == 0x1003);
    CHECK(seen.event == 0);
}
