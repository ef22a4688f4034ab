/*
 * Tests the circular buffer through its exported calls, its event callback, its debugger output
 * and the DWORDs of its header. Ring owns a handle and resets the noted events; a test in which a
 * callback or another thread drops the last reference releases the handle first. Patches on
 * Brenvik's imports change its waits, its event creation and its output, so that a lost wake-up
 * shows or a call can be held at a chosen point. Waiters starts blocked threads in a known order
 * and tells a signal from a time-out.
 */
#include <brenvik/circular_buffer.h>
#include <tests/support/debug_output.h>
#include <tests/support/import_patch.h>
#include <tests/support/thread.h>

#include <incpriv/locks.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr DWORD kWaitForAll = CircBuffer_WaitForSpace | CircBuffer_WaitForData | CircBuffer_WaitForLock;

// The tests compare these as numbers: 3 and 4 stand around a wait for data, 5 and 6 around one for
// the lock, 7 and 8 around AddRef, 9 and 10 around a release, 11 and 12 around the freeing.
std::vector<int> events;
std::function<void(HCIRCBUFFER, int)> onEvent;

void WINAPI NoteEvent(HCIRCBUFFER buffer, CircBufferEvent event, DWORD)
{
    // Noted before the handler runs, so a handler that counts events finds its own among them.
    events.push_back(event);
    if (onEvent)
        onEvent(buffer, event);
}

struct Ring : Owner<HCIRCBUFFER, CircBuffer_Destroy> {
    explicit Ring(UINT capacity, DWORD flags = 0, CircBufferCallback callback = nullptr)
    {
        // The events and the handler are global. An old handler may refer to the locals of a
        // finished test, so it is dropped before the new buffer can call it.
        events.clear();
        onEvent = nullptr;
        REQUIRE(CircBuffer_Create(capacity, capacity, flags, Put(), callback) == 0);
    }

    int Append(std::string_view text) const { return CircBuffer_Append(*this, text.size(), text.data()); }

    std::string Read(UINT count) const
    {
        std::string text(count, '?');
        return CircBuffer_Read(*this, count, text.data(), nullptr) == 0 ? text : "failed";
    }

    CircBufferInfo Info() const
    {
        CircBufferInfo info{sizeof(info)};
        CircBuffer_GetInfo(*this, &info);
        return info;
    }
};

// Callers may read the header, so a test can hold the section that its calls take.
CRITICAL_SECTION* SectionOf(HCIRCBUFFER buffer) { return As<CRITICAL_SECTION*>(As<BYTE*>(buffer) + 56); }

HANDLE WINAPI NoEvent(SECURITY_ATTRIBUTES*, BOOL, BOOL, LPCSTR) { return nullptr; }

// Without its time-out a waiting thread depends on being signalled.
DWORD WINAPI WaitForEver(HANDLE event, DWORD) { return WaitForSingleObject(event, INFINITE); }

// A missed signal then hangs the test, where a time-out would let the waiter look again and pass.
struct NoTimeOuts : ImportPatch {
    NoTimeOuts() : ImportPatch{"Brenvik.dll", "WaitForSingleObject", WaitForEver} {}
};

// Brenvik's waits end after this instead of their 10 s, so that a waiter that nobody wakes fails the test soon.
constexpr DWORD kShortTimeOut = 2'000;
std::atomic<bool> acted;
// Being thread-local, it starts from 0 in each waiter, which must copy it out before its thread
// ends.
thread_local int lateTimeOuts; // of this thread's waits that ended by their time-out once the test had acted

DWORD WINAPI WaitShortly(HANDLE event, DWORD)
{
    const DWORD result = WaitForSingleObject(event, kShortTimeOut);
    // Time-outs before the test acts are expected, as nothing has yet signalled the waiter.
    lateTimeOuts += result == WAIT_TIMEOUT && acted;
    return result;
}

// One counter for each event number up to AfterFree. They are atomic because the test reads them
// while other threads may still add to them.
std::array<std::atomic<int>, CircEvent_AfterFree + 1> told;
std::atomic<DWORD> waitingAtFree; // the threads that waited in the buffer that was last freed

void WINAPI CountEvent(HCIRCBUFFER buffer, CircBufferEvent event, DWORD)
{
    ++told[event];
    // Read before the freeing, as the header is gone afterwards and the callback gets a null
    // handle.
    if (event == CircEvent_BeforeFree)
        waitingAtFree = As<const DWORD*>(buffer)[26];
}

// Runs the call on another thread, and gives it a few seconds: a thread that hangs on a freed buffer is ended.
void OnAnotherThread(const std::function<void()>& call)
{
    const Thread other{call};
    if (WaitForSingleObject(other.Handle(), 3'000) == WAIT_TIMEOUT)
        TerminateThread(other.Handle(), 0);
}

// Brenvik's debugger output, which the test may hold once at its first line.
std::function<void()> onFirstLine;

void WINAPI HoldOutput(LPCSTR text)
{
    // Emptied before it runs, so output written during the hold goes straight through instead of
    // holding again.
    if (const auto hold = std::exchange(onFirstLine, nullptr))
        hold();
    OutputDebugStringA(text);
}

// Brenvik's waits, which the test may hold once before they begin.
std::function<void()> onFirstWait;

DWORD WINAPI HoldWait(HANDLE event, DWORD)
{
    if (const auto hold = std::exchange(onFirstWait, nullptr))
        hold();
    return WaitForSingleObject(event, kShortTimeOut);
}

// Whether the condition comes true within a few seconds.
bool Eventually(const std::function<bool()>& condition)
{
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 3'000; Sleep(1)) {
        if (condition())
            return true;
    }
    return condition();
}

// Threads that wait on one buffer, each started once the one before it waits. The test then acts, and finds out which
// of them were woken by a signal and not by a time-out.
class Waiters {
public:
    explicit Waiters(CircBufferEvent waiting) : waiting{waiting}
    {
        // This also clears the counts of the test's preparations, so make the object after them
        // and before the first waiter.
        acted = false;
        for (auto& count : told)
            count = 0;
    }
    ~Waiters() { acted = false; }

    void Add(std::function<int()> call)
    {
        // Taken before the thread starts; a waiter quick enough to be told first would otherwise
        // be missed.
        const int waits = told[waiting];
        // The thread keeps a reference to its Waiter, which stays put when the vector grows
        // because each one is allocated separately.
        auto& waiter = waiters.emplace_back(std::make_unique<Waiter>());
        waiter->thread.emplace([&waiter = *waiter, call] {
            waiter.status = call();
            waiter.lateTimeOuts = lateTimeOuts;
            waiter.done = true;
        });
        REQUIRE(Eventually([&] { return told[waiting] > waits; }));
    }

    // Waits for the waiter to return, and tells whether its call gave the status with no wait that ended by its
    // time-out once the test had acted.
    bool WokenBySignal(size_t index, int status = HCStatus_NoError) const
    {
        const Waiter& waiter = *waiters.at(index);
        waiter.thread->Join();
        return waiter.status == status && waiter.lateTimeOuts == 0;
    }
    bool IsWaiting(size_t index) const { return !waiters.at(index)->done; }

private:
    struct Waiter {
        std::optional<Thread> thread;
        int status = 1;
        int lateTimeOuts = 0;
        std::atomic<bool> done = false;
    };

    // Declared before the waiters, so it is destroyed after them: a thread still waiting keeps the
    // short time-out until it has been joined.
    const ImportPatch shortTimeOuts{"Brenvik.dll", "WaitForSingleObject", WaitShortly};
    const CircBufferEvent waiting;
    std::vector<std::unique_ptr<Waiter>> waiters;
};

} // namespace

TEST_CASE("bytes come out in order across the end, and what does not fit is refused whole")
{
    const Ring ring{8};
    CHECK(ring.Append("abcdef") == 0);
    // Two bytes are free, and none of the three is written.
    CHECK(ring.Append("xyz") == HCStatus_NoSpace);
    CHECK(ring.Read(4) == "abcd");
    // The buffer holds "ef" with six bytes free, two at its end and four at its start, so this
    // append runs across the end.
    CHECK(ring.Append("ghijkl") == 0);
    CHECK(ring.Info().lastAppend == 6);
    CHECK(ring.Read(8) == "efghijkl");

    char bytes[8];
    UINT count;
    ring.Append("mn");
    // Without a place for the count a short read is refused and takes nothing; with one it returns
    // what is there.
    CHECK(CircBuffer_Read(ring, 4, bytes, nullptr) == HCStatus_NoData);
    CHECK(CircBuffer_Read(ring, 4, bytes, &count) == 0);
    CHECK(std::string(bytes, count) == "mn");
}

TEST_CASE("a writer and a reader pass a long sequence through a small buffer")
{
    const NoTimeOuts noTimeOuts;
    std::minstd_rand random;
    std::string sent(20'000, 0), received;
    std::ranges::generate(sent, random);

    const Ring ring{13, kWaitForAll};
    const Thread writer{[&] {
        // Pieces of 1 to 13 bytes, the last cut short by substr. The count is set inside the call
        // and then used as the loop's step.
        for (size_t at = 0, count; at < sent.size(); at += count)
            ring.Append(std::string_view{sent}.substr(at, count = 1 + at % 13));
    }};
    while (received.size() < sent.size()) {
        // Never more than is still to come, or the reader would wait for bytes that nobody sends.
        std::string piece(std::min<size_t>(1 + random() % 13, sent.size() - received.size()), 0);
        HCIRCLOCK lock;
        // About half of the pieces come by way of a lock: one byte is copied, then the rest is
        // read from offset 1, which consumes the whole piece.
        if (random() % 2)
            piece = ring.Read(piece.size());
        else if (CircBuffer_LockAndCopy(ring, 1, piece.data(), &lock) == 0)
            CircBuffer_ReadAndUnlock(ring, lock, 1, piece.size() - 1, piece.data() + 1);
        received += piece;
    }
    // The inner parentheses keep a failure from printing both long texts.
    CHECK((received == sent));
}

TEST_CASE("a lock lets its holder look before it consumes, and survives failures")
{
    const Ring ring{8};
    // Six bytes in and out move the start, so that "abcde" lies as "ab" at the end and "cde" at
    // the beginning.
    ring.Append("......ab");
    ring.Read(6);
    ring.Append("cde");

    char bytes[8];
    HCIRCLOCK lock, second;
    BOOL locked;
    // Five bytes are there. The failed call must not keep the lock, since the next call takes it.
    CHECK(CircBuffer_LockAndCopy(ring, 6, bytes, &lock) == HCStatus_NoData);
    REQUIRE(CircBuffer_LockAndCopy(ring, 3, bytes, &lock) == 0);
    CHECK(CircBuffer_LockAndCopy(ring, 1, bytes, &second) == HCStatus_LockBusy);
    CHECK(CircBuffer_Copy(ring, lock, 3, 2, bytes + 3) == 0);
    CHECK(std::string(bytes, 5) == "abcde");

    // Both functions share one signature. A failed ReadAndUnlock leaves the lock held, as the
    // check after the loop shows.
    for (const auto copy : {CircBuffer_Copy, CircBuffer_ReadAndUnlock}) {
        CHECK(copy(ring, nullptr, 0, 1, bytes) == HCStatus_InvalidParameter);
        CHECK(copy(ring, lock + 1, 0, 1, bytes) == HCStatus_InvalidParameter);
        CHECK(copy(ring, lock, 0, 1, nullptr) == HCStatus_NullPointer);
        // Offset and count are added: 3 + 3 exceeds the five bytes held, 5 + 4 the capacity of 8,
        // and UINT_MAX + 2 must not pass by wrapping to 1.
        CHECK(copy(ring, lock, 3, 3, bytes) == HCStatus_NoData);
        CHECK(copy(ring, lock, 5, 4, bytes) == HCStatus_TooLarge);
        CHECK(copy(ring, lock, UINT_MAX, 2, bytes) == HCStatus_TooLarge);
    }
    CHECK(CircBuffer_IsLockedByCaller(ring, &locked) == 1);
    Thread{[&] {
        CHECK(CircBuffer_IsLockedByCaller(ring, &locked) == 0);
        CHECK(locked);
        // The token unlocks, whichever thread presents it. Offset 3 with a count of 0 still
        // consumes three bytes, which leaves "de".
        CHECK(CircBuffer_ReadAndUnlock(ring, lock, 3, 0, nullptr) == 0);
    }};
    CHECK(CircBuffer_IsLockedByCaller(ring, &locked) == 0);
    CHECK(!locked);
    CHECK(ring.Read(2) == "de");
}

TEST_CASE("bad arguments get their status")
{
    const Ring ring{8, kWaitForAll};
    HCIRCBUFFER handle = ring;
    CircBufferInfo info{28};
    // All zero, so its first DWORD does not point to itself as a real header's does.
    DWORD forgery[64] = {};
    const DebugOutput output;
    CHECK(CircBuffer_Create(8, 8, 0, nullptr, nullptr) == HCStatus_NullPointer);
    CHECK(CircBuffer_Create(8, 9, 0, &handle, nullptr) == HCStatus_InvalidParameter);
    CHECK(CircBuffer_GetInfo(ring, &info) == HCStatus_InvalidParameter);
    // A null source is refused first when there are bytes to copy; with a count of 0 it is allowed
    // and the handle is looked at.
    CHECK(CircBuffer_Append(nullptr, 1, nullptr) == HCStatus_NullPointer);
    CHECK(CircBuffer_Append(nullptr, 0, nullptr) == HCStatus_InvalidHandle);
    CHECK(CircBuffer_Destroy(As<HCIRCBUFFER>(+forgery)) == HCStatus_InvalidHandle);
    CHECK(ring.Append("123456789") == HCStatus_TooLarge);
    CHECK(CircBuffer_Read(ring, 9, forgery, nullptr) == HCStatus_TooLarge);
    // Three of the calls write a line, in this order; the others just return their status.
    CHECK(output.Lines() == Strings{"CircBuffer_Create(): resizable buffer not currently supported\n",
                                    "Cannot write 9 bytes to circular buffer whose maximum capacity is 8 bytes!\n",
                                    "Cannot read 9 bytes from circular buffer whose capacity is 8 bytes!\n"});

    // Adding the header to this size would wrap a 32-bit number.
    CHECK(CircBuffer_Create(UINT_MAX - 8, UINT_MAX - 8, 0, &handle, nullptr) == HCStatus_NoSpace);
    CHECK(!handle);
    const ImportPatch patch{"Brenvik.dll", "CreateEventA", NoEvent};
    CHECK(CircBuffer_Create(8, 8, CircBuffer_WaitForLock, &handle, nullptr) == HCStatus_NoSpace);
}

TEST_CASE("the callback hears of references, and may not use the buffer")
{
    Ring ring{8, 0, NoteEvent};
    ring.Append("abc");
    HCIRCBUFFER second;
    HCIRCLOCK lock;
    const DebugOutput output;
    const ExpectAssertions expected{"_CircBuffer_Append_illegally_called_from_within_event_callback"};
    onEvent = [&](HCIRCBUFFER buffer, int event) {
        // The handle is null in AfterFree and in no other event.
        CHECK(!buffer == (event == CircEvent_AfterFree));
        if (event == CircEvent_AfterAddRef)
            CHECK(ring.Append("x") == HCStatus_CalledFromCallback);
    };
    CHECK(CircBuffer_AddRef(ring, &second) == 0);
    CHECK(CircBuffer_Destroy(second) == 0);
    // A lock on 0 bytes, still held at the reset, together with the three unread bytes draws both
    // warnings.
    CircBuffer_LockAndCopy(ring, 0, nullptr, &lock);
    ring.Reset();
    CHECK(events == std::vector{7, 8, 9, 10, 11, 12});
    CHECK(output.Contains("CircBuffer_Append() illegally called from within event callback!\n"));
    CHECK(output.Contains(") destroyed 3 bytes in use!\n"));
    CHECK(output.Contains(") destroyed whilst locked (lock: 0x"));
}

TEST_CASE("another thread's call waits for a callback instead of being refused")
{
    Ring ring{8, 0, NoteEvent};
    std::optional<Thread> other;
    int status = 1;
    onEvent = [&](HCIRCBUFFER, int event) {
        // Started inside the callback, the append cannot finish before it returns, so this wait is
        // expected to run its 200 ms. That gives the other thread time to reach the buffer.
        if (event == CircEvent_BeforeAddRef)
            WaitForSingleObject(other.emplace([&] { status = ring.Append("x"); }).Handle(), 200);
    };
    HCIRCBUFFER second;
    CircBuffer_AddRef(ring, &second);
    other.reset();
    CHECK(status == 0);
    CircBuffer_Destroy(second);
}

TEST_CASE("references come and go on many threads at once, and adding one waits for nobody")
{
    const Ring ring{8};
    const auto* header = As<const DWORD*>(ring.Get());
    {
        // A thread that holds the buffer's section, as a call does while its callback runs.
        const KernelHandle held{CreateEventA(nullptr, TRUE, FALSE, nullptr)},
            done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        const Thread holder{[&] {
            const LockScope scope{SectionOf(ring)};
            SetEvent(held);
            WaitForSingleObject(done, 5'000);
        }};
        WaitForSingleObject(held, INFINITE);
        HCIRCBUFFER second = nullptr;
        const Thread adder{[&] { CircBuffer_AddRef(ring, &second); }};
        // The section stays held for up to 5 s, so an adder that needed it would miss these 2 s.
        CHECK(WaitForSingleObject(adder.Handle(), 2'000) == WAIT_OBJECT_0);
        SetEvent(done);
        holder.Join();
        CHECK(header[12] == 2);
        CHECK(CircBuffer_Destroy(second) == 0);
    }

    std::vector<std::unique_ptr<Thread>> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // The ring's own reference keeps the count from reaching 0 while the four threads add and
        // drop theirs.
        threads.push_back(std::make_unique<Thread>([&] {
            for (int round = 0; round < 2'000; ++round) {
                HCIRCBUFFER reference;
                CircBuffer_AddRef(ring, &reference);
                CircBuffer_Destroy(reference);
            }
        }));
    }
    threads.clear();
    CHECK(header[12] == 1);
}

TEST_CASE("the callback may destroy the last reference, which frees the buffer once the call that told it returns")
{
    // The writer has gone by the time the reader is told of the data and gives up its own reference too; the data is
    // still read.
    SUBCASE("from a read that waited")
    {
        Ring ring{8, CircBuffer_WaitForData, NoteEvent};
        HCIRCBUFFER writer;
        CircBuffer_AddRef(ring, &writer);
        // The callback will drop this reference, so the ring must not drop it again.
        const HCIRCBUFFER reader = ring.Release();
        const KernelHandle waiting{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        std::vector<int> seen;
        int status = 1;
        onEvent = [&](HCIRCBUFFER buffer, int event) {
            if (event == CircEvent_BeforeDataWait)
                SetEvent(waiting);
            if (event == CircEvent_AfterDataWait) {
                status = CircBuffer_Destroy(buffer);
                // A copy taken after the destroy returned: 11 and 12 are missing from it, so the
                // freeing is put off until the read is over.
                seen = events;
            }
        };
        events.clear();
        const Thread other{[&] {
            WaitForSingleObject(waiting, INFINITE);
            const LockScope scope{SectionOf(writer)}; // so that the reader wakes after both
            CircBuffer_Append(writer, 2, "ab");
            CircBuffer_Destroy(writer);
        }};
        char bytes[2] = {};
        CHECK(CircBuffer_Read(reader, 2, bytes, nullptr) == 0);
        other.Join();
        CHECK(status == 0);
        CHECK(seen == std::vector{3, 9, 10, 4});
        CHECK(std::string(bytes, 2) == "ab");
        CHECK(events == std::vector{3, 9, 10, 4, 11, 12});
    }
    SUBCASE("from a reference being added, after one that is not the last")
    {
        Ring ring{8, 0, NoteEvent};
        const HCIRCBUFFER first = ring.Release();
        HCIRCBUFFER second = nullptr;
        std::vector<int> statuses, seen;
        const DebugOutput output;
        const ExpectAssertions expected{"_CircBuffer_Destroy_illegally_called_from_within_event_callback"};
        onEvent = [&](HCIRCBUFFER buffer, int event) {
            if (event == CircEvent_AfterAddRef) {
                // A braced list runs its calls from left to right. Two references exist by now:
                // the first destroy reports CalledFromCallback yet counts its one off, so the
                // second is the last and is accepted.
                statuses = {CircBuffer_Destroy(buffer), CircBuffer_Destroy(buffer)};
                seen = events;
            }
        };
        // The call still succeeds and hands out the handle, though the buffer has been freed by
        // the time it returns.
        CHECK(CircBuffer_AddRef(first, &second) == 0);
        CHECK(second == first);
        CHECK(statuses == std::vector<int>{HCStatus_CalledFromCallback, 0});
        CHECK(seen == std::vector{7, 8});
        CHECK(events == std::vector{7, 8, 11, 12});
        CHECK(output.Contains("CircBuffer_Destroy() illegally called from within event callback!\n"));
    }
    SUBCASE("from a destroy that leaves the other reference")
    {
        Ring ring{8, 0, NoteEvent};
        HCIRCBUFFER second;
        CircBuffer_AddRef(ring, &second);
        int status = 1;
        onEvent = [&](HCIRCBUFFER, int event) {
            // The outer destroy has already counted its reference off, so this one is the last. It
            // adds no release events of its own, and the freeing follows when the outer call is
            // done.
            if (event == CircEvent_BeforeRelease)
                status = CircBuffer_Destroy(second);
        };
        events.clear();
        CHECK(CircBuffer_Destroy(ring.Release()) == 0);
        CHECK(status == 0);
        CHECK(events == std::vector{9, 10, 11, 12});
    }
}

TEST_CASE("a holder that releases its reference wakes the next locker")
{
    const NoTimeOuts noTimeOuts;
    const Ring ring{8, kWaitForAll, NoteEvent};
    HCIRCBUFFER second;
    HCIRCLOCK lock, next = nullptr;
    CircBuffer_AddRef(ring, &second);
    CircBuffer_LockAndCopy(ring, 0, nullptr, &lock);

    // The event starts signalled, so it is the second wait that lasts.
    const KernelHandle waiting{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    onEvent = [&](HCIRCBUFFER, int event) {
        // The noted list already includes this event, so 2 means the locker's second wait.
        if (event == CircEvent_BeforeLockWait && std::ranges::count(events, event) == 2)
            SetEvent(waiting);
    };
    const Thread locker{[&] { CircBuffer_LockAndCopy(ring, 0, nullptr, &next); }};
    WaitForSingleObject(waiting, INFINITE);
    CHECK(ring.Info().waiters == 1);
    // Dropping a reference on the thread that holds the lock gives up the lock too, although the
    // ring keeps the buffer alive. The locker then gets it, and the old token is refused.
    CircBuffer_Destroy(second);
    locker.Join();
    CHECK(events == std::vector{7, 8, 5, 6, 5, 9, 10, 6});
    CHECK(CircBuffer_ReadAndUnlock(ring, lock, 0, 0, nullptr) == HCStatus_InvalidParameter);
    CHECK(CircBuffer_ReadAndUnlock(ring, next, 0, 0, nullptr) == 0);
}

TEST_CASE("the handle points to a header whose fields stand in their places")
{
    constexpr DWORD kFlags = CircBuffer_WaitForData | CircBuffer_WaitForLock;
    const Ring ring{8, kFlags, NoteEvent};
    const auto* header = As<const DWORD*>(ring.Get());
    DWORD inCallback = 0;
    onEvent = [&](HCIRCBUFFER, int) { inCallback = header[25]; };
    HCIRCBUFFER second;
    HCIRCLOCK lock;
    char byte;
    ring.Append("abc");
    ring.Read(1);
    CircBuffer_AddRef(ring, &second);
    CircBuffer_LockAndCopy(ring, 1, &byte, &lock);

    // The bytes start right after 29 DWORDs, numbers 0 to 28. Three were appended and one read, so
    // two are held, the read position is begin + 1 and the write position begin + 3.
    const DWORD begin = As<DWORD>(ring.Get()) + 116;
    const struct {
        int index;
        DWORD value;
    } rows[] = {
        {0, As<DWORD>(ring.Get())},
        {1, 8},
        {2, 8},
        {3, 8},
        {4, 2},
        {5, 0},
        {6, 192 - 116 - 16},
        {7, kFlags},
        {8, begin},
        {9, begin + 8},
        {10, begin + 1},
        {11, begin + 3},
        {12, 2},
        {13, 3},
        {21, 0},
        {23, GetCurrentThreadId()},
        {24, As<DWORD>(NoteEvent)},
        {25, 0},
        {26, 0},
        {27, 0},
        {28, As<DWORD>(lock)},
    };
    // The table passes over 14 to 19, the 24 bytes of the critical section that SectionOf finds at
    // byte 56.
    for (const auto& [index, value] : rows) {
        CAPTURE(index);
        CHECK(header[index] == value);
    }
    // These two hold event handles whose values cannot be foretold, so it is enough that a wait
    // accepts them.
    for (const int event : {20, 22})
        CHECK(WaitForSingleObject(As<HANDLE>(header[event]), 0) != WAIT_FAILED);
    CHECK(inCallback == 1);
    CircBuffer_ReadAndUnlock(ring, lock, 0, 1, &byte);
    CHECK(header[28] == 0);
    CircBuffer_Destroy(second);
}

TEST_CASE("a damaged guard is reported when the buffer is freed")
{
    Ring ring{8};
    const std::string_view block{As<char*>(ring.Get()), GlobalSize(ring.Get())};
    const size_t guard = block.find("[CircularBuffer]");
    REQUIRE(guard != block.npos);
    As<char*>(ring.Get())[guard] = 0;
    const ExpectAssertions expected{"_CircBuffer_memory_buffer_overrun"};
    // The damage goes unnoticed until this last release frees the block and looks at the guard.
    ring.Reset();
}

TEST_CASE("of two destroys that overlap only the last tells of the freeing, after the other has left")
{
    Ring ring{8, 0, NoteEvent};
    HCIRCBUFFER second;
    CircBuffer_AddRef(ring, &second);
    const HCIRCBUFFER first = ring.Release();
    std::optional<Thread> other;
    bool started = false;
    int status = 1;

    SUBCASE("two destroys")
    {
        // The other thread's destroy starts while the first one is inside the section.
        onEvent = [&](HCIRCBUFFER, int event) {
            // The exchange lets one release start the thread. The 200 ms let its destroy arrive
            // while the first one is still inside the callback; it cannot finish until that
            // returns.
            if (event == CircEvent_BeforeRelease && !std::exchange(started, true))
                WaitForSingleObject(other.emplace([&] { status = CircBuffer_Destroy(second); }).Handle(), 200);
        };
        events.clear();
        CHECK(CircBuffer_Destroy(first) == 0);
        other.reset();
        CHECK(status == 0);
        // The second destroy has no release events of its own; 11 and 12 come after the first
        // one's 10.
        CHECK(events == std::vector{9, 10, 11, 12});
    }
    SUBCASE("a destroy beside an AddRef")
    {
        HCIRCBUFFER third = nullptr;
        onEvent = [&](HCIRCBUFFER, int event) {
            if (event == CircEvent_BeforeRelease && !std::exchange(started, true))
                WaitForSingleObject(other.emplace([&] { status = CircBuffer_AddRef(second, &third); }).Handle(), 200);
        };
        events.clear();
        CHECK(CircBuffer_Destroy(first) == 0);
        other.reset();
        CHECK(status == 0);
        CHECK(third == second);
        // The added reference is told only after the release has been, and it keeps the buffer
        // alive.
        CHECK(events == std::vector{9, 10, 7, 8});
        CircBuffer_Destroy(third);
        CHECK(CircBuffer_Destroy(second) == 0);
        CHECK(events == std::vector{9, 10, 7, 8, 9, 10, 11, 12});
    }
}

TEST_CASE("once the last reference has gone, no reference is added or destroyed")
{
    Ring ring{8, 0, NoteEvent};
    HCIRCBUFFER added = nullptr;
    std::vector<int> statuses;
    // Both calls must answer for a handle whose last reference has gone, and neither may raise an
    // event.
    const auto tryBoth = [&](HCIRCBUFFER buffer) {
        statuses = {CircBuffer_AddRef(buffer, &added), CircBuffer_Destroy(buffer)};
    };

    SUBCASE("told of the freeing")
    {
        onEvent = [&](HCIRCBUFFER buffer, int event) {
            if (event == CircEvent_BeforeFree)
                tryBoth(buffer);
        };
        ring.Reset();
        CHECK(events == std::vector{11, 12});
    }
    SUBCASE("on another thread, while the freeing is told")
    {
        onEvent = [&](HCIRCBUFFER buffer, int event) {
            // A call that blocked on the buffer being freed would be ended after 3 s and leave
            // statuses empty, which fails the check at the end.
            if (event == CircEvent_BeforeFree)
                OnAnotherThread([&] { tryBoth(buffer); });
        };
        ring.Reset();
        CHECK(events == std::vector{11, 12});
    }
    SUBCASE("after the callback destroyed it, while the call that told it still holds the buffer")
    {
        HCIRCBUFFER second;
        onEvent = [&](HCIRCBUFFER buffer, int event) {
            if (event == CircEvent_AfterAddRef) {
                CHECK(CircBuffer_Destroy(buffer) == HCStatus_CalledFromCallback);
                // Now the last reference is gone, but AddRef is still at work on the buffer, so
                // the handle can be tried.
                CHECK(CircBuffer_Destroy(buffer) == 0);
                tryBoth(buffer);
            }
        };
        const DebugOutput output;
        const ExpectAssertions expected{"_CircBuffer_Destroy_illegally_called_from_within_event_callback"};
        CHECK(CircBuffer_AddRef(ring.Release(), &second) == 0);
        CHECK(events == std::vector{7, 8, 11, 12});
    }
    CHECK(statuses == std::vector<int>{HCStatus_InvalidHandle, HCStatus_InvalidHandle});
    CHECK(!added);
}

TEST_CASE("every waiter is woken to look again, and none sleeps while what it waits for is there")
{
    SUBCASE("a reader that wants less than the one before it")
    {
        const Ring ring{32, CircBuffer_WaitForData, CountEvent};
        char first[32], second[4];
        Waiters waiters{CircEvent_BeforeDataWait};
        waiters.Add([&] { return CircBuffer_Read(ring, 32, first, nullptr); });
        waiters.Add([&] { return CircBuffer_Read(ring, 4, second, nullptr); });
        acted = true;
        // Eight bytes satisfy the second reader only. Were just the longest waiter woken, it would
        // go back to sleep and the second would never look.
        ring.Append("abcdefgh");
        CHECK(waiters.WokenBySignal(1));
        CHECK(std::string(second, 4) == "abcd");
        CHECK(waiters.IsWaiting(0));
        // The first reader's renewed wait may from here on time out without counting. The four
        // bytes left and 28 more make up its 32.
        acted = false;
        ring.Append(std::string(28, 'x'));
        CHECK(waiters.WokenBySignal(0));
    }
    SUBCASE("two writers, and room for both")
    {
        const Ring ring{8, CircBuffer_WaitForSpace, CountEvent};
        ring.Append("abcdefgh");
        Waiters waiters{CircEvent_BeforeSpaceWait};
        waiters.Add([&] { return ring.Append("1"); });
        waiters.Add([&] { return ring.Append("2"); });
        acted = true;
        // One read makes room for both writers, so waking one of them is not enough.
        CHECK(ring.Read(8) == "abcdefgh");
        CHECK(waiters.WokenBySignal(0));
        CHECK(waiters.WokenBySignal(1));
        CHECK(ring.Read(2) == "12");
    }
    SUBCASE("a locker, then a reader")
    {
        const Ring ring{8, CircBuffer_WaitForData, CountEvent};
        char locked[4], read[4];
        HCIRCLOCK lock = nullptr;
        Waiters waiters{CircEvent_BeforeDataWait};
        waiters.Add([&] { return CircBuffer_LockAndCopy(ring, 4, locked, &lock); });
        waiters.Add([&] { return CircBuffer_Read(ring, 4, read, nullptr); });
        acted = true;
        // LockAndCopy leaves the four bytes in place, so the same data serves the reader
        // afterwards; the other way round the locker would find nothing.
        ring.Append("abcd");
        CHECK(waiters.WokenBySignal(0));
        CHECK(waiters.WokenBySignal(1));
        CHECK(std::string(locked, 4) == "abcd");
        CHECK(std::string(read, 4) == "abcd");
        CHECK(CircBuffer_ReadAndUnlock(ring, lock, 0, 0, nullptr) == 0);
    }
    SUBCASE("a copy under a lock that another thread gives up")
    {
        const Ring ring{8, CircBuffer_WaitForData, CountEvent};
        HCIRCLOCK lock;
        char bytes[4];
        REQUIRE(CircBuffer_LockAndCopy(ring, 0, nullptr, &lock) == 0);
        Waiters waiters{CircEvent_BeforeDataWait};
        waiters.Add([&] { return CircBuffer_Copy(ring, lock, 0, 4, bytes); });
        acted = true;
        // No data arrives. Giving up the lock must wake the copy, which then finds its token void.
        CHECK(CircBuffer_ReadAndUnlock(ring, lock, 0, 0, nullptr) == 0);
        CHECK(waiters.WokenBySignal(0, HCStatus_InvalidParameter));
    }
    SUBCASE("two readers that cannot go on look once each, and do not wake each other again")
    {
        const Ring ring{32, CircBuffer_WaitForData, CountEvent};
        char first[32], second[32];
        Waiters waiters{CircEvent_BeforeDataWait};
        waiters.Add([&] { return CircBuffer_Read(ring, 32, first, nullptr); });
        waiters.Add([&] { return CircBuffer_Read(ring, 32, second, nullptr); });
        const int woken = told[CircEvent_AfterDataWait];
        acted = true;
        ring.Append("abcdefgh");
        CHECK(Eventually([&] { return told[CircEvent_AfterDataWait] == woken + 2; }));
        // Time for the two readers to wake each other if they did, yet well below the 2 s
        // time-out, which would also raise AfterDataWait.
        Sleep(200);
        CHECK(told[CircEvent_AfterDataWait] == woken + 2);
        CHECK(waiters.IsWaiting(0));
        CHECK(waiters.IsWaiting(1));
        acted = false;
        // Makes 32 bytes, enough for one reader, and either may get them.
        ring.Append(std::string(24, 'x'));
        REQUIRE(Eventually([&] { return !waiters.IsWaiting(0) || !waiters.IsWaiting(1); }));
        // Fits only once the first 32 bytes are gone, which is why the test waits for a reader to
        // return.
        ring.Append(std::string(32, 'y'));
        CHECK(waiters.WokenBySignal(0));
        CHECK(waiters.WokenBySignal(1));
    }
}

TEST_CASE("a call that meets the last destroy answers that the buffer has gone, and only the destroy frees it")
{
    // The last destroy is held while it says what it frees, and another thread tries to add a reference meanwhile.
    Ring ring{8, 0, CountEvent};
    // Unread bytes make the last destroy write a line, and that line is where HoldOutput stops it.
    ring.Append("abc");
    for (auto& count : told)
        count = 0;
    const HCIRCBUFFER handle = ring.Release();
    HCIRCBUFFER added = nullptr;
    int status = 1;
    const DebugOutput output;
    const ImportPatch patch{"Brenvik.dll", "OutputDebugStringA", HoldOutput};
    onFirstLine = [&] { OnAnotherThread([&] { status = CircBuffer_AddRef(handle, &added); }); };
    CHECK(CircBuffer_Destroy(handle) == 0);
    CHECK(status == HCStatus_InvalidHandle);
    CHECK(!added);
    CHECK(told[CircEvent_BeforeFree] == 1);
    CHECK(told[CircEvent_AfterFree] == 1);
    CHECK(output.Contains(") destroyed 3 bytes in use!\n"));
}

TEST_CASE("a read whose callback gives up the last reference before it waits does not wait, and frees the buffer")
{
    Ring ring{8, CircBuffer_WaitForData, NoteEvent};
    const HCIRCBUFFER handle = ring.Release();
    int added = 1;
    // Another thread tries to add a reference while the read is still inside.
    const auto tryToAdd = [&] {
        OnAnotherThread([&] {
            HCIRCBUFFER reference = nullptr;
            added = CircBuffer_AddRef(handle, &reference);
        });
    };
    onEvent = [&](HCIRCBUFFER buffer, int event) {
        if (event == CircEvent_BeforeDataWait)
            CircBuffer_Destroy(buffer);
        // While added is 1 no attempt has been made. If the read did wait, HoldWait would make the
        // attempt earlier, through onFirstWait.
        if (event == CircEvent_AfterDataWait && added == 1)
            tryToAdd();
    };
    const ImportPatch patch{"Brenvik.dll", "WaitForSingleObject", HoldWait};
    onFirstWait = tryToAdd;
    char bytes[2];
    CHECK(CircBuffer_Read(handle, 2, bytes, nullptr) == HCStatus_InvalidHandle);
    // The function refers to locals of this test, and a read that never waited leaves it in place.
    onFirstWait = nullptr;
    CHECK(added == HCStatus_InvalidHandle);
    CHECK(events == std::vector{3, 4, 11, 12});
}

TEST_CASE("the last destroy leaves the buffer to the calls that wait in it, which give up and free it")
{
    char bytes[8];
    HCIRCLOCK lock, other;
    // Each row first brings the buffer to a state in which its call must wait: empty, full, or
    // locked by this thread.
    const struct {
        const char* name;
        DWORD flags;
        CircBufferEvent waiting;
        std::function<void(HCIRCBUFFER)> prepare;
        std::function<int(HCIRCBUFFER)> call;
    } rows[] = {
        {"a read", CircBuffer_WaitForData, CircEvent_BeforeDataWait, [](HCIRCBUFFER) {},
         [&](HCIRCBUFFER buffer) { return CircBuffer_Read(buffer, 4, bytes, nullptr); }},
        {"an append", CircBuffer_WaitForSpace, CircEvent_BeforeSpaceWait,
         [](HCIRCBUFFER buffer) { CircBuffer_Append(buffer, 8, "abcdefgh"); },
         [](HCIRCBUFFER buffer) { return CircBuffer_Append(buffer, 1, "x"); }},
        {"a locker", CircBuffer_WaitForLock, CircEvent_BeforeLockWait,
         [&](HCIRCBUFFER buffer) { CircBuffer_LockAndCopy(buffer, 0, nullptr, &lock); },
         [&](HCIRCBUFFER buffer) { return CircBuffer_LockAndCopy(buffer, 0, nullptr, &other); }},
        {"a copy under the lock", CircBuffer_WaitForData, CircEvent_BeforeDataWait,
         [&](HCIRCBUFFER buffer) { CircBuffer_LockAndCopy(buffer, 0, nullptr, &lock); },
         [&](HCIRCBUFFER buffer) { return CircBuffer_Copy(buffer, lock, 0, 4, bytes); }},
    };
    for (const auto& row : rows) {
        CAPTURE(row.name);
        Ring ring{8, row.flags, CountEvent};
        row.prepare(ring);
        const HCIRCBUFFER handle = ring.Release();
        Waiters waiters{row.waiting};
        waiters.Add([&] { return row.call(handle); });
        acted = true;
        // Drops the last reference while the waiter is inside; the freeing falls to the waiter.
        CHECK(CircBuffer_Destroy(handle) == 0);
        CHECK(waiters.WokenBySignal(0, HCStatus_InvalidHandle));
        CHECK(told[CircEvent_BeforeFree] == 1);
        CHECK(told[CircEvent_AfterFree] == 1);
        CHECK(waitingAtFree == 0);
    }
}

TEST_CASE("a buffer holds up to 65535 references, and counts no more")
{
    const Ring ring{8};
    // With the ring's own reference these make 65,535.
    std::vector<HCIRCBUFFER> references(65'534);
    for (HCIRCBUFFER& reference : references)
        REQUIRE(CircBuffer_AddRef(ring, &reference) == 0);
    HCIRCBUFFER another = nullptr;
    CHECK(CircBuffer_AddRef(ring, &another) == HCStatus_TooLarge);
    CHECK(!another);
    for (const HCIRCBUFFER reference : references)
        REQUIRE(CircBuffer_Destroy(reference) == 0);
    CHECK(ring.Info().siCurrent == 8);
}
