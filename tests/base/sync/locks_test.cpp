/*
 * Tests the atomic counters, the indexed locks, a lock object with two interfaces, and the scope
 * guards. Race runs one step 2000 times in each of four threads, and a final count of 8000 shows
 * that no update was lost. CountSlowly makes a missing lock likely to show in that count.
 */
#include <incpriv/locks.h>
#include <tests/support/debug_output.h>
#include <tests/support/thread.h>

#include <list>

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 2000;

void Race(const std::function<void()>& step)
{
    std::list<Thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // step is captured by reference, so the threads must end before Race returns. Destroying
        // the list sees to that.
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
                step();
        });
    }
}

// Loses counts unless it runs under a lock.
void CountSlowly(int& count)
{
    // Reading and writing are separate steps, with a yield at multiples of 64. Two threads that
    // both read 64 would both write 65, and one count would be gone.
    const int seen = count;
    if (seen % 64 == 0)
        SwitchToThread();
    count = seen + 1;
}

} // namespace

TEST_CASE("each atomic operation returns its own side of the change")
{
    const struct {
        // The forms differ in what they return: from 5, PreIncrement gives 6 and PostIncrement
        // gives 5, and both leave 6.
        LONG(WINAPI* operation)(LONG volatile*);
        LONG start, result, end;
    } rows[] = {{Atomic_PreIncrement, 5, 6, 6},   {Atomic_PostIncrement, 5, 5, 6},  {Atomic_SafeIncrement, -3, -2, -2},
                {Atomic_PreDecrement, 0, -1, -1}, {Atomic_PostDecrement, 0, 0, -1}, {Atomic_SafeDecrement, 1, 0, 0}};
    for (const auto& [operation, start, result, end] : rows) {
        LONG counter = start;
        CHECK(operation(&counter) == result);
        CHECK(counter == end);
    }
}

TEST_CASE("racing threads lose no count")
{
    LONG up = 0, down = 0;
    Race([&] { Atomic_Increment(&up), Atomic_Decrement(&down); });
    CHECK(up == kThreads * kRounds);
    CHECK(down == -up);

    int count = 0;
    Race([&] { Sync_Lock(csixLAST), CountSlowly(count), Sync_Unlock(csixLAST); });
    CHECK(count == up);
}

TEST_CASE("an index out of range locks nothing")
{
    const ExpectAssertions expected{"ix >= csixFIRST && ix <= csixLAST", "ix >= csixFIRST && ix <= csixLAST"};
    Sync_Lock(0);
    Sync_Unlock(15);
}

TEST_CASE("a CriticalSectionLock locks through either face, and clears the last error")
{
    CriticalSectionLockStorage lock;
    REQUIRE(CriticalSectionLock_Construct(&lock) == &lock);

    int count = 0;
    // Locks through one interface and unlocks through the other, so both must reach the same
    // section.
    Race([&] { lock.object.vtable->Lock(&lock.object), CountSlowly(count), lock.face.vtable->Unlock(&lock.face); });
    CHECK(count == kThreads * kRounds);

    // Set beforehand, so that the clearing can be seen.
    SetLastError(ERROR_BUSY);
    lock.face.vtable->Lock(&lock.face);
    CHECK(GetLastError() == ERROR_SUCCESS);
    CHECK(lock.lockCount == 1);
    lock.object.vtable->Unlock(&lock.object);
    CHECK(lock.lockCount == 0);
    CriticalSectionLock_Destruct(&lock);
}

TEST_CASE("scopes enter and leave their section, and report a missing one")
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    {
        const LockScope held{&section};
        {
            // Leaves the section while it lives and enters it again at its end, so the count goes
            // 1, 0, 1.
            const UnlockScope released{&section};
            CHECK(section.RecursionCount == 0);
        }
        CHECK(section.RecursionCount == 1);
    }
    CHECK(section.RecursionCount == 0);
    DeleteCriticalSection(&section);

    // One assertion for each null scope, so their destructors must add none.
    const ExpectAssertions expected{"m_pt != NULL", "m_pt != NULL"};
    const LockScope<CRITICAL_SECTION> noLock{nullptr};
    const UnlockScope noUnlock{nullptr};
}
