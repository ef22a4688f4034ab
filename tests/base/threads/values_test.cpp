#include <brenvik/text.h>
#include <brenvik/thread_storage.h>
#include <tests/support/memory.h>
#include <tests/support/thread.h>

#include <list>

namespace {

// What the callbacks were called for, in order: a closed value, or one of these.
constexpr int kInitialised = -1;
constexpr int kUninitialised = -2;
using Calls = std::vector<int>;
Calls calls;
std::function<void(int)> onClose;

Calls TakeCalls() { return std::exchange(calls, {}); }

void WINAPI Close(void* value)
{
    calls.push_back(As<int>(value));
    if (onClose)
        onClose(As<int>(value));
}

int WINAPI Initialise() { return calls.push_back(kInitialised), 0; }
void WINAPI Uninitialise() { calls.push_back(kUninitialised); }

struct Key {
    explicit Key(BOOL closeOnReplace = FALSE) : key{TssStore_Register(Close, nullptr, nullptr, closeOnReplace)} {}
    ~Key()
    {
        onClose = nullptr;
        TssStore_Unregister(key);
        calls.clear();
    }

    void Set(int value, void** old = nullptr) const { TssStore_SetValue(key, As<void*>(value), old); }
    int Get() const { return As<int>(TssStore_GetValue(key)); }

    TssKey key;
};

// Takes the store down, which leaves every other thread unattached, runs `whileDown`, and builds a new one.
void Restart(const std::function<void()>& whileDown = [] {})
{
    Text_Uninitialise();
    TssStore_Uninitialise();
    whileDown();
    REQUIRE(TssStore_Initialise() == 0);
    Text_Initialise();
}

} // namespace

TEST_CASE("each thread has its own values, which are closed when it ends")
{
    const Key first, second, unused;
    first.Set(1);
    const DebugOutput output;
    int seen = -1;
    const Thread thread{[&] {
        seen = first.Get();
        second.Set(3);
        first.Set(2);
    }};
    thread.Join();
    CHECK(seen == 0);
    CHECK(TakeCalls() == Calls{2, 3});
    CHECK(first.Get() == 1);

    char line[120];
    wsprintfA(line, "Tss Store information: un-closed resource 0x00000003 for thread id 0x%08x; closing now.\n",
              thread.Id());
    CHECK(output.Contains(line));
}

TEST_CASE("a replaced value is handed back, closed or dropped")
{
    const Key closing{TRUE}, dropping;
    const DebugOutput output;
    void* old = &old;
    closing.Set(1);
    closing.Set(1, &old);
    CHECK(old == &old);
    closing.Set(2, &old);
    CHECK(old == As<void*>(1));
    closing.Set(3);
    dropping.Set(4);
    dropping.Set(5);
    CHECK(TakeCalls() == Calls{2});
    CHECK(closing.Get() == 3);
    CHECK(output.Text() == "");
}

TEST_CASE("removing a key closes the values of all threads, and then uninitialises")
{
    const TssKey key = TssStore_Register(Close, Initialise, Uninitialise, FALSE);
    TssStore_SetValue(key, As<void*>(1), nullptr);
    Thread{[&] {
        TssStore_SetValue(key, As<void*>(2), nullptr);
        TssStore_Unregister(key);
    }};
    CHECK(TakeCalls() == Calls{kInitialised, 1, 2, kUninitialised});

    const ExpectAssertions expected{"!SimpleContainer_IsEndOrError(m_scEntries, pentry)",
                                    "!SimpleContainer_IsEndOrError(m_scEntries, pcentry)", "0"};
    TssStore_SetValue(key, As<void*>(1), nullptr);
    CHECK(!TssStore_GetValue(key));
    TssStore_Unregister(key);
}

TEST_CASE("a close function may use the store, even so that its entries move")
{
    std::list<Key> keys(1);
    const Key replaced{TRUE}, later;
    std::list<Key> added;
    onClose = [&](int value) {
        if (value == 1) {
            added.resize(30);
            TssStore_Unregister(std::exchange(keys.front().key, TssStore_Register(nullptr, nullptr, nullptr, FALSE)));
        } else if (value == 3) {
            replaced.Set(4);
        }
    };
    replaced.Set(1);
    replaced.Set(2);
    CHECK(replaced.Get() == 2);
    Thread{[&] { later.Set(3); }};
    CHECK(TakeCalls() == Calls{1, 3, 4});
}

TEST_CASE("a registration that runs out of memory uses up its key and leaves nothing behind")
{
    const Key before;
    const LeakCheck leaks;
    {
        const FailingAllocation failure;
        CHECK(TssStore_Register(Close, Initialise, Uninitialise, FALSE) == 0);
    }
    CHECK(TakeCalls() == Calls{});
    CHECK(Key{}.key == before.key + 8);
}

TEST_CASE("going down closes every value before it uninitialises any key, and keys then start again")
{
    for (const int value : {1, 2})
        TssStore_SetValue(TssStore_Register(Close, nullptr, Uninitialise, FALSE), As<void*>(value), nullptr);
    Restart([] {
        CHECK(TakeCalls() == Calls{1, 2, kUninitialised, kUninitialised});
        const LeakCheck leaks;
        const FailingAllocation failure;
        CHECK(TssStore_Initialise() == -1);
    });
    CHECK(Key{}.key == 12); // the text library has 4 and 8
}

TEST_CASE("a thread that is older than the store is attached by setting a value, and not by reading one")
{
    Thread{[] { Restart(); }};
    const Key key;
    {
        const DebugOutput output;
        const ExpectAssertions expected{"0", "0"};
        CHECK(key.Get() + key.Get() == 0);
        CHECK(output.Contains("Tss Store warning: Cannot get thread datum. Thread ("));
        CHECK(output.Contains("QLTssStr"));
    }
    key.Set(7);
    CHECK(key.Get() == 7);
}
