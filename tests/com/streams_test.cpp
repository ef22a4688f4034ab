/*
 * Compares streams over lock bytes with the system's stream and tests the lock bytes that keep
 * their contents in the registry. Most comparisons run a script, `play`, on the system's stream
 * first and then on ours, and compare the bytes or the transcript that it returns. Fake lock bytes
 * supply what real ones rarely do: short reads, failures, and hooks that let another thread in at
 * a chosen moment. The Seek, Read and SizeOf helpers check for success themselves, so calls that
 * are meant to fail go to the stream directly or through Write, which returns its result.
 */
#include "fixtures.h"

#include <dostal/lock_bytes.h>
#include <tests/support/temp_key.h>
#include <tests/support/thread.h>

#include <atomic>
#include <memory>

namespace {

ComPtr<IStream> StreamOnMemory(void* memory, DWORD si, DWORD flags, void* parameter = nullptr)
{
    ComPtr<IStream> stream;
    REQUIRE(CreateStreamOnMemory(memory, si, flags, parameter, stream.Put()) == S_OK);
    return stream;
}

ULONGLONG Seek(IStream* stream, LONGLONG move, DWORD origin = STREAM_SEEK_SET)
{
    ULARGE_INTEGER position{};
    // Takes success for granted and returns the new position, so a move of 0 from STREAM_SEEK_CUR
    // serves as the question where the stream stands.
    CHECK(stream->Seek({.QuadPart = move}, origin, &position) == S_OK);
    return position.QuadPart;
}

HRESULT Write(IStream* stream, const Bytes& bytes, ULONG* written = nullptr)
{
    // The result is handed back unchecked, unlike in Seek and Read, because several tests expect a
    // write to be refused.
    return stream->Write(bytes.data(), bytes.size(), written);
}

Bytes Read(IStream* stream, ULONG count)
{
    Bytes bytes(count);
    ULONG read = 0;
    CHECK(stream->Read(bytes.data(), count, &read) == S_OK);
    // Cut to what was read, so a short read gives fewer bytes and fails a comparison instead of
    // passing with zeros at the end.
    bytes.resize(read);
    return bytes;
}

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// A call's result, count and the position that it left, in a form that compares and prints.
std::string Describe(HRESULT result, ULONGLONG count, ULONGLONG position)
{
    char code[16];
    snprintf(code, sizeof(code), "%08lX", static_cast<unsigned long>(result));
    // Describe(S_OK, 10, 10) gives "00000000 10 @10; ", so the transcripts of several calls can be
    // joined by adding them.
    return code + (" " + std::to_string(count)) + " @" + std::to_string(position) + "; ";
}

ULONGLONG SizeOf(IStream* stream)
{
    STATSTG status{};
    // Without a name there is no string that the caller would have to free.
    REQUIRE(stream->Stat(&status, STATFLAG_NONAME) == S_OK);
    CHECK(status.type == STGTY_STREAM);
    return status.cbSize.QuadPart;
}

// Lock bytes that remember their flushes, and flush with a given result.
struct FlushingLockBytes : Fake<ILockBytes> {
    // Reads and writes are not needed by the tests that use this fake: the stream only asks it for
    // its size and flushes it.
    HRESULT WINAPI ReadAt(ULARGE_INTEGER, void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT WINAPI WriteAt(ULARGE_INTEGER, const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    // Every call is counted, those that answer with a failure too.
    HRESULT WINAPI Flush() override { return ++flushes, flushResult; }
    HRESULT WINAPI SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    // The 7 is what a seek to the end must find. The record is filled even when the result is a
    // failure, so a caller has to go by the result.
    HRESULT WINAPI Stat(STATSTG* status, DWORD) override
    {
        *status = {.cbSize = {.QuadPart = 7}};
        return statResult;
    }

    HRESULT flushResult = S_OK;
    HRESULT statResult = S_OK;
    int flushes = 0;
};

// Lock bytes with fixed contents that answer `shortAnswer` to every read that they cut short, the end included, and
// `failure` with nothing read from `failAt` on.
struct ShortReadLockBytes : Fake<ILockBytes> {
    HRESULT WINAPI ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override
    {
        *read = 0;
        // This comes before the end is looked at, so from `failAt` on the answer is `failure` even
        // where bytes remain.
        if (offset.QuadPart >= failAt)
            return failure;
        // The offset is held to the length, so the copy below starts at the end at the latest. Of
        // 10 bytes, a read of 4 at offset 8 gives 2 with `shortAnswer`, and one at offset 50 gives
        // none, also with `shortAnswer`.
        const size_t start = std::min<size_t>(offset.QuadPart, bytes.size());
        *read = std::min<ULONG>(count, bytes.size() - start);
        std::copy_n(bytes.begin() + start, *read, static_cast<BYTE*>(buffer));
        return *read < count ? shortAnswer : S_OK;
    }
    HRESULT WINAPI WriteAt(ULARGE_INTEGER, const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT WINAPI Flush() override { return S_OK; }
    HRESULT WINAPI SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI Stat(STATSTG* status, DWORD) override
    {
        *status = {.cbSize = {.QuadPart = bytes.size()}};
        return S_OK;
    }

    Bytes bytes = Counting(10);
    HRESULT shortAnswer = S_OK;
    // The highest offset there is, so reads do not fail until a test sets a lower one.
    ULONGLONG failAt = ~0ULL;
    HRESULT failure = E_FAIL;
};

ComPtr<ILockBytes> OurLockBytes()
{
    ComPtr<ILockBytes> lockBytes;
    REQUIRE(CreateLockBytesOnMemory(nullptr, 0, ZOCLBOMF_MALLOC, nullptr, lockBytes.Put()) == S_OK);
    return lockBytes;
}

ComPtr<ILockBytes> SystemLockBytes()
{
    ComPtr<ILockBytes> lockBytes;
    // TRUE lets the lock bytes free their global memory with the last reference.
    REQUIRE(CreateILockBytesOnHGlobal(nullptr, TRUE, lockBytes.Put()) == S_OK);
    return lockBytes;
}

// Lock bytes, our locking memory ones unless others are given, with a hook that runs on the way into each call and
// one that runs inside reads alone.
struct HookedLockBytes : Fake<ILockBytes> {
    explicit HookedLockBytes(ComPtr<ILockBytes> wrapped = OurLockBytes()) : inner{std::move(wrapped)} {}

    HRESULT WINAPI ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override
    {
        // Both hooks have finished before the wrapped lock bytes are asked, so what a hook changes
        // is already there when the bytes are read.
        return hook(), inRead(), inner->ReadAt(offset, buffer, count, read);
    }
    HRESULT WINAPI WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) override
    {
        return hook(), inner->WriteAt(offset, buffer, count, written);
    }
    HRESULT WINAPI Flush() override { return hook(), inner->Flush(); }
    HRESULT WINAPI SetSize(ULARGE_INTEGER size) override { return hook(), inner->SetSize(size); }
    HRESULT WINAPI LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override
    {
        return hook(), inner->LockRegion(offset, count, type);
    }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override
    {
        return hook(), inner->UnlockRegion(offset, count, type);
    }
    HRESULT WINAPI Stat(STATSTG* status, DWORD flags) override { return hook(), inner->Stat(status, flags); }

    ComPtr<ILockBytes> inner;
    // The hooks are called without a test for emptiness, and an empty function would throw. Tests
    // therefore put back one that does nothing instead of clearing it.
    std::function<void()> hook = [] {};
    std::function<void()> inRead = [] {};
};

// Two events that two threads set and wait for, each its own and the other's, so that both are at a given place at
// once. Each waits a bounded time.
struct Meeting {
    // A side announces itself before it waits. In the other order both would wait for the full
    // time.
    void Arrive(int side) const
    {
        SetEvent(arrived[side]);
        WaitForSingleObject(arrived[1 - side], 2000);
    }

    // Events that stay set once set, so the side that comes second finds the first one's signal
    // and goes straight on.
    KernelHandle arrived[2] = {KernelHandle{CreateEventA(nullptr, TRUE, FALSE, nullptr)},
                               KernelHandle{CreateEventA(nullptr, TRUE, FALSE, nullptr)}};
};

ComPtr<IStream> SystemStream(const Bytes& bytes = {})
{
    ComPtr<IStream> stream;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()) == S_OK);
    CHECK(Write(stream, bytes) == S_OK);
    // Back to the start, so a caller can read the bytes, or find an empty stream at 0.
    Seek(stream, 0);
    return stream;
}

// The streams to hold up against the system's: ours over its lock bytes, and over memory of our own.
using StreamMaker = ComPtr<IStream> (*)();
// Each entry makes a new stream on every call, so no test starts with the contents or the position
// of another.
const struct {
    LPCSTR name;
    StreamMaker make;
} kOurStreams[] = {
    {"over the system's lock bytes", [] { return StreamOnMemory(nullptr, 0, ZOCLBOMF_HGLOBAL); }},
    {"over lock bytes handed in",
     [] {
         ComPtr<IStream> stream;
         // The lock bytes are a temporary, so the stream must hold a reference of its own to
         // outlive this statement.
         REQUIRE(CreateStreamOnLockBytes(SystemLockBytes(), 0, stream.Put()) == S_OK);
         return stream;
     }},
    {"over task memory", [] { return StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC); }},
    {"over task memory, unlocked", [] { return StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC | ZOCLBOMF_NOLOCK); }},
};

std::string ValueOf(HKEY key)
{
    char data[64];
    DWORD type = 0, size = sizeof(data);
    // Any failure counts as no value: a missing default value, but also one of more than 64 bytes.
    if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size))
        return "<none>";
    CHECK(type == REG_BINARY);
    // Binary data has no terminator, so the length comes from the size that the registry reported.
    return {data, size};
}

// A maximum of 0 does not mean that nothing fits: ten bytes are written under it below. Tests of
// the limit pass a small number.
ComPtr<ILockBytes> RegistryLockBytes(const TempKey& key, DWORD maximum = 0)
{
    const std::wstring path = [&] {
        // Each char is widened as it is, which is right only for a path in plain ASCII.
        const std::string narrow = key.Path();
        return std::wstring{narrow.begin(), narrow.end()};
    }();
    ComPtr<ILockBytes> lockBytes;
    REQUIRE(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, path.c_str(), maximum, lockBytes.Put()) == S_OK);
    return lockBytes;
}

} // namespace

TEST_CASE("the same reads, writes and seeks give the same bytes on every kind of memory as on the system's stream")
{
    static BYTE memory[4096];
    static BYTE pieces[4][1024];
    // The sizes add up to the 2044 given in the last row. The first blocks are small, so a write
    // of 100 bytes at 0 fills 7 in the first and 13 in the second, and puts 80 in the third.
    static LockBytesBlock blocks[] = {{7, pieces[0]}, {13, pieces[1]}, {1000, pieces[2]}, {1024, pieces[3]}};
    const struct {
        LPCSTR kind;
        void* memory;
        DWORD si, flags;
    } rows[] = {
        {"global memory", nullptr, 0, ZOCLBOMF_HGLOBAL},
        {"task memory", nullptr, 0, ZOCLBOMF_MALLOC},
        {"task memory, unlocked", nullptr, 0, ZOCLBOMF_MALLOC | ZOCLBOMF_NOLOCK},
        {"a private heap", nullptr, 0, ZOCLBOMF_HEAP},
        {"the default allocator", nullptr, 0, ZOCLBOMF_ATOR},
        {"the caller's block", memory, sizeof(memory), ZOCLBOMF_MEMORY | ZOCLBOMF_SIMAX},
        {"the caller's blocks", blocks, 2044, ZOCLBOMF_BLOCKS | ZOCLBOMF_SIMAX | ZOCLBOMF_NOLOCK},
    };

    // The system's stream is the judge.
    const auto play = [](IStream* stream) {
        Bytes seen;
        const auto note = [&](const Bytes& bytes) { seen.insert(seen.end(), bytes.begin(), bytes.end()); };
        CHECK(Write(stream, Counting(100)) == S_OK);
        CHECK(Seek(stream, 50) == 50);
        CHECK(Write(stream, Bytes(10, 0xEE)) == S_OK);
        // The write at 50 ended at 60, and 20 back is 40. The read of 30 then covers ten old
        // bytes, the ten of 0xEE and ten old ones again.
        CHECK(Seek(stream, -20, STREAM_SEEK_CUR) == 40);
        note(Read(stream, 30));
        CHECK(Seek(stream, 300) == 300);
        // Three bytes at 300 make the stream 303 long and leave a gap from 100 to 299.
        CHECK(Write(stream, {1, 2, 3}) == S_OK);
        CHECK(Seek(stream, 100) == 100);
        // The gap is filled before anything reads it, since its contents may differ from one kind
        // of memory to another.
        CHECK(Write(stream, Bytes(200, 0x55)) == S_OK); // the gap holds what the memory held
        // Takes the last of the three bytes away again, so shrinking is tested too.
        CHECK(stream->SetSize({.QuadPart = 302}) == S_OK);
        CHECK(Seek(stream, 0, STREAM_SEEK_END) == 302);
        CHECK(Seek(stream, 0) == 0);
        note(Read(stream, 302));

        ComPtr<IStream> clone;
        REQUIRE(stream->Clone(clone.Put()) == S_OK);
        // A clone starts where its source stood, which is 302 after the read.
        CHECK(Seek(clone, 0, STREAM_SEEK_CUR) == 302);
        CHECK(Seek(clone, 295) == 295);
        ComPtr<IStream> copy;
        REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, copy.Put()) == S_OK);
        ULARGE_INTEGER read, written;
        // From 295 to the end at 302 there are 7 bytes, however many are asked for.
        CHECK(clone->CopyTo(copy, {.QuadPart = 1000}, &read, &written) == S_OK);
        CHECK(read.QuadPart == 7);
        CHECK(written.QuadPart == 7);
        CHECK(Seek(copy, 0) == 0);
        note(Read(copy, 7));
        // The clone has been moved and copied from, and the stream it came from must not have
        // followed.
        CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 302);
        CHECK(Seek(stream, 298) == 298);
        // Only 4 of the 10 bytes lie before the end.
        note(Read(stream, 10));
        return seen;
    };

    ComPtr<IStream> judge;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, judge.Put()) == S_OK);
    const Bytes expected = play(judge);
    // Guards the comparison itself: if the judge had read too little, equal results would prove
    // less than they seem to.
    REQUIRE(expected.size() == 30 + 302 + 7 + 4);
    for (const auto& row : rows) {
        CAPTURE(row.kind);
        CHECK(play(StreamOnMemory(row.memory, row.si, row.flags)) == expected);
    }
}

TEST_CASE("a stream's position is its own, and its end follows writes and sizes")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC);
    CHECK(Write(stream, Counting(100)) == S_OK);
    CHECK(Seek(stream, 0, STREAM_SEEK_END) == 100);
    CHECK(Seek(stream, 50) == 50);
    // One byte written at 50 must not bring the end down to 51.
    CHECK(Write(stream, {0}) == S_OK);
    CHECK(SizeOf(stream) == 100);

    ULARGE_INTEGER position{.QuadPart = 7};
    // The origins end at 2, so 3 is refused. The position handed back is cleared to 0, while the
    // stream itself stays at 51, as the next check shows.
    CHECK(stream->Seek({.QuadPart = 5}, 3, &position) == STG_E_INVALIDFUNCTION);
    CHECK(position.QuadPart == 0);
    CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 51);

    // Callers rely on a position below 0 being taken. It lies beyond 4 GB, where nothing can be written, and beyond
    // the end, where a read finds nothing.
    CHECK(Seek(stream, -10) == ULONGLONG(-10));
    ULONG written = 5;
    CHECK(Write(stream, {1}, &written) == STG_E_MEDIUMFULL);
    CHECK(written == 0);
    BYTE byte;
    ULONG read = 5;
    CHECK(stream->Read(&byte, 1, &read) == S_OK);
    CHECK(read == 0);
    // Neither the refused write nor the empty read has moved the stream.
    CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == ULONGLONG(-10));
    CHECK(SizeOf(stream) == 100);
}

TEST_CASE("a write beyond the end keeps what a clone wrote further on")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_HEAP);
    CHECK(Write(stream, Counting(100)) == S_OK);
    ComPtr<IStream> clone;
    REQUIRE(stream->Clone(clone.Put()) == S_OK);
    CHECK(Seek(clone, 150) == 150);
    // The clone brings the common end to 200, while the stream still stands at 100, where the end
    // was when it last wrote.
    CHECK(Write(clone, Bytes(50, 0xCC)) == S_OK);

    CHECK(Seek(stream, 120) == 120);
    CHECK(Write(stream, Bytes(10, 0xAA)) == S_OK);
    // A stream that went by its own idea of the end would set the size to 130 here and cut off the
    // clone's bytes from 150 on.
    CHECK(SizeOf(stream) == 200);
    CHECK(Seek(clone, 195) == 195);
    // Five bytes are left from 195 to the end at 200, and they are still the clone's.
    CHECK(Read(clone, 10) == Bytes(5, 0xCC));
    CHECK(Seek(clone, 125) == 125);
    CHECK(Read(clone, 5) == Bytes(5, 0xAA));
}

TEST_CASE("a write that the memory cannot take writes nothing")
{
    BYTE memory[100];
    const auto stream = StreamOnMemory(memory, sizeof(memory), ZOCLBOMF_MEMORY | ZOCLBOMF_SIMAX);
    CHECK(Seek(stream, 150) == 150);
    ULONG written = 9;
    CHECK(Write(stream, {1}, &written) == STG_E_MEDIUMFULL);
    CHECK(written == 0);
    // The caller's block counts as empty at first, whatever its capacity, and the refused write at
    // 150 has not made it grow.
    CHECK(Seek(stream, 0, STREAM_SEEK_END) == 0);
    CHECK(Seek(stream, 98) == 98);
    // Two of the three bytes would fit from 98 to 99, but the write is taken whole or not at all.
    CHECK(Write(stream, {1, 2, 3}, &written) == STG_E_MEDIUMFULL);
    CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 98);
}

TEST_CASE("a stream reads to the end of the system's lock bytes, at once or in pieces, as the system's stream does")
{
    // What each read answers, how much it gives, and where it leaves the stream.
    const auto play = [](IStream* stream) {
        std::string seen;
        BYTE buffer[4096];
        const auto read = [&](ULONG count) {
            // A number that no read here can give, so a count that a call leaves alone shows up in
            // the transcript.
            ULONG taken = 77;
            const HRESULT result = stream->Read(buffer, count, &taken);
            seen += Describe(result, taken, Seek(stream, 0, STREAM_SEEK_CUR));
        };
        CHECK(Write(stream, Counting(10)) == S_OK);
        Seek(stream, 0);
        read(4096);
        // The stream now stands at its end. Reading there is a success with nothing read, not an
        // error.
        read(4096);
        Seek(stream, 0);
        for (int piece = 0; piece < 4; ++piece)
            read(4);
        return seen;
    };
    const std::string expected = play(SystemStream());
    // The judge is held to fixed answers as well: 10 and then 0 for the large reads, and 4, 4, 2
    // and 0 for the pieces.
    CHECK(expected == Describe(S_OK, 10, 10) + Describe(S_OK, 0, 10) + Describe(S_OK, 4, 4) + Describe(S_OK, 4, 8) +
                          Describe(S_OK, 2, 10) + Describe(S_OK, 0, 10));
    for (const auto& [name, make] : kOurStreams) {
        CAPTURE(name);
        const auto stream = make();
        CHECK(play(stream) == expected);

        // Wine's stream reads on beyond its end, so ours alone is asked what lies there: nothing.
        for (const ULONGLONG beyond : {11ULL, 1000ULL, ~0ULL - 9}) {
            CAPTURE(beyond);
            BYTE buffer[4];
            ULONG taken = 77;
            // The last offset becomes -10 in the signed form, which a seek from the start accepts.
            Seek(stream, static_cast<LONGLONG>(beyond));
            CHECK(stream->Read(buffer, sizeof(buffer), &taken) == S_OK);
            CHECK(taken == 0);
            CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == beyond);
        }
    }
}

TEST_CASE("a short read of any lock bytes is a short read of the stream, whatever they answer with it")
{
    for (const HRESULT answer : {S_OK, S_FALSE, STG_E_READFAULT, E_FAIL}) {
        CAPTURE(answer);
        // Declared before the stream and so destroyed after it. The stream still uses the lock
        // bytes when it is released.
        ShortReadLockBytes lockBytes;
        lockBytes.shortAnswer = answer;
        ComPtr<IStream> stream;
        REQUIRE(CreateStreamOnLockBytes(&lockBytes, 0, stream.Put()) == S_OK);
        std::string seen;
        for (int piece = 0; piece < 4; ++piece) {
            BYTE buffer[4];
            ULONG taken = 77;
            const HRESULT result = stream->Read(buffer, sizeof(buffer), &taken);
            seen += Describe(result, taken, Seek(stream, 0, STREAM_SEEK_CUR));
        }
        // The third read gets 2 bytes together with the answer under test, and the fourth gets
        // none. Both are successes, since the stream has reached its end at 10.
        CHECK(seen == Describe(S_OK, 4, 4) + Describe(S_OK, 4, 8) + Describe(S_OK, 2, 10) + Describe(S_OK, 0, 10));
    }

    // Before the end, a read that they refuse with nothing read is refused, and the stream stays where it was.
    ShortReadLockBytes lockBytes;
    // The first read covers 0 to 3 and passes. The next one starts at 4, where the answer is a
    // failure with nothing read although six bytes remain. That is how it differs from a read at
    // the end.
    lockBytes.failAt = 4;
    lockBytes.failure = STG_E_ACCESSDENIED;
    ComPtr<IStream> stream;
    REQUIRE(CreateStreamOnLockBytes(&lockBytes, ZOCLBOMF_NOLOCK, stream.Put()) == S_OK);
    CHECK(Read(stream, 4) == Counting(4));
    BYTE buffer[4];
    ULONG taken = 77;
    CHECK(stream->Read(buffer, sizeof(buffer), &taken) == STG_E_ACCESSDENIED);
    CHECK(taken == 0);
    CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 4);
    CHECK(stream->Read(nullptr, 1, &taken) == E_POINTER);
}

TEST_CASE("a copy takes what there is up to any count, all ones and 4 GB included, as the system's does")
{
    // From a start at 10, 54 bytes are left of 64. The counts lie below, at and above that, and
    // include 2^32, whose low 32 bits are 0, and all ones, where adding the start would wrap
    // round.
    constexpr ULONGLONG kCounts[] = {0, 20, 54, 1000, 0x7FFFFFFF, 0xFFFFFFFF, 1ULL << 32, ~0ULL};
    const Bytes source = Counting(64);
    const Bytes large = Counting(200'000);

    // What each copy answers with its counts, where it leaves the source, and whether the destination got the bytes.
    const auto play = [&](IStream* stream) {
        std::string seen;
        const auto copy = [&](ULONGLONG start, ULONGLONG count, const Bytes& from) {
            // A new destination for each copy, so that nothing from an earlier one can pass for
            // copied bytes.
            const auto destination = SystemStream();
            ULARGE_INTEGER read{.QuadPart = 9}, written{.QuadPart = 9};
            Seek(stream, start);
            const HRESULT result = stream->CopyTo(destination, {.QuadPart = count}, &read, &written);
            seen += Describe(result, read.QuadPart, Seek(stream, 0, STREAM_SEEK_CUR));
            Seek(destination, 0);
            // Reads more than the copy should have brought, so surplus bytes in the destination
            // would fail the comparison too.
            CHECK(Read(destination, large.size()) ==
                  Bytes(from.begin() + start, from.begin() + start + written.QuadPart));
        };
        CHECK(Write(stream, source) == S_OK);
        for (const ULONGLONG count : kCounts)
            copy(10, count, source);
        // The large source overwrites the 64 bytes from the start and takes the end to 200'000.
        Seek(stream, 0);
        CHECK(Write(stream, large) == S_OK);
        copy(1, ~0ULL, large);
        // From 3, a count of 150'000 leaves the source at 150'003, well before its end.
        copy(3, 150'000, large);
        return seen;
    };
    const std::string expected = play(SystemStream());
    // A count of 0 succeeds and leaves the source at 10. Every count from 54 upwards gives the
    // same 54 bytes and stops at 64.
    CHECK(expected == Describe(S_OK, 0, 10) + Describe(S_OK, 20, 30) + Describe(S_OK, 54, 64) + Describe(S_OK, 54, 64) +
                          Describe(S_OK, 54, 64) + Describe(S_OK, 54, 64) + Describe(S_OK, 54, 64) +
                          Describe(S_OK, 54, 64) + Describe(S_OK, 199'999, 200'000) + Describe(S_OK, 150'000, 150'003));
    for (const auto& [name, make] : kOurStreams) {
        CAPTURE(name);
        CHECK(play(make()) == expected);
    }
    CHECK(StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC)->CopyTo(nullptr, {.QuadPart = 1}, nullptr, nullptr) == E_POINTER);
}

TEST_CASE("a copy into a destination that takes less, or nothing, counts as the system's does")
{
    const auto play = [](IStream* stream) {
        std::string seen;
        CHECK(Write(stream, Counting(100)) == S_OK);
        TestStream cutting;
        cutting.limit = 5;
        BYTE memory[100];
        ComPtr<IStream> full = StreamOnMemory(memory, sizeof(memory), ZOCLBOMF_MEMORY | ZOCLBOMF_SIMAX);
        // The block is already at its full 100 bytes and the position is at the end, so not one
        // byte more can be written.
        CHECK(full->SetSize({.QuadPart = 100}) == S_OK);
        CHECK(Seek(full, 100) == 100);
        // The cast gives both elements of the list one type, without which the list would not
        // compile.
        for (IStream* destination : {static_cast<IStream*>(&cutting), full.Get()}) {
            ULARGE_INTEGER read{.QuadPart = 9}, written{.QuadPart = 9};
            Seek(stream, 0);
            // The source has more than the 20 bytes asked for, so whatever cuts the copy short
            // lies with the destination. The transcript holds both counts and the place where the
            // source was left.
            const HRESULT result = stream->CopyTo(destination, {.QuadPart = 20}, &read, &written);
            seen += Describe(result, read.QuadPart, Seek(stream, 0, STREAM_SEEK_CUR)) +
                    std::to_string(written.QuadPart) + "; ";
        }
        CHECK(cutting.bytes == Counting(5));
        return seen;
    };
    // There is no fixed text here: whatever the system's stream answers is the expected result.
    const std::string expected = play(SystemStream());
    for (const auto& [name, make] : kOurStreams) {
        CAPTURE(name);
        CHECK(play(make()) == expected);
    }
}

TEST_CASE("clones share one end: a write or a new size through one is seen by the others, as with the system's")
{
    const auto play = [](IStream* a) {
        std::string seen;
        const auto note = [&](ULONGLONG value) { seen += std::to_string(value) + " "; };
        const auto text = [&](IStream* stream) {
            Seek(stream, 0);
            const Bytes bytes = Read(stream, 100);
            seen += std::string{bytes.begin(), bytes.end()} + " ";
        };
        CHECK(Write(a, Text("0123456789")) == S_OK);
        ComPtr<IStream> b;
        REQUIRE(a->Clone(b.Put()) == S_OK);
        // The clone goes to 10 and writes ten letters there, so the end that the first stream
        // finds next is 20.
        note(Seek(b, 0, STREAM_SEEK_END));
        CHECK(Write(b, Text("ABCDEFGHIJ")) == S_OK);
        note(Seek(a, 0, STREAM_SEEK_END));
        CHECK(Write(a, Text("xyz")) == S_OK);
        // Read through the clone, the text holds the parts written by both streams, 23 bytes in
        // all.
        text(b);
        // The first stream must see the new end of 4 both when it seeks and when it asks for the
        // size, and its "!" then makes the text 5 bytes long.
        CHECK(b->SetSize({.QuadPart = 4}) == S_OK);
        note(Seek(a, 0, STREAM_SEEK_END));
        note(SizeOf(a));
        CHECK(Write(a, Text("!")) == S_OK);
        note(Seek(b, 0, STREAM_SEEK_END));
        text(b);
        return seen;
    };
    const std::string expected = play(SystemStream());
    CHECK(expected == "10 20 0123456789ABCDEFGHIJxyz 4 4 5 0123! ");
    for (const auto& [name, make] : kOurStreams) {
        CAPTURE(name);
        CHECK(play(make()) == expected);
    }
}

TEST_CASE("a stream holds no lock of its own while its lock bytes work")
{
    // Each operation, while the lock bytes work, lets another thread use the same stream.
    const struct {
        LPCSTR name;
        std::function<void(IStream*)> operation;
    } rows[] = {
        {"Read", [](IStream* s) { Read(s, 4); }},
        {"Write",
         [](IStream* s) {
             CHECK(Write(s, {1, 2}) == S_OK);
         }},
        {"Seek to the end", [](IStream* s) { Seek(s, 0, STREAM_SEEK_END); }},
        {"SetSize", [](IStream* s) { CHECK(s->SetSize({.QuadPart = 3}) == S_OK); }},
        {"Stat", [](IStream* s) { SizeOf(s); }},
        {"CopyTo", [](IStream* s) { CHECK(s->CopyTo(SystemStream(), {.QuadPart = 4}, nullptr, nullptr) == S_OK); }},
        {"Clone",
         [](IStream* s) {
             ComPtr<IStream> clone;
             CHECK(s->Clone(clone.Put()) == S_OK);
         }},
        {"LockRegion", [](IStream* s) { s->LockRegion({}, {.QuadPart = 1}, LOCK_WRITE); }},
    };
    for (const auto& [name, operation] : rows) {
        CAPTURE(name);
        HookedLockBytes lockBytes;
        ComPtr<IStream> stream;
        REQUIRE(CreateStreamOnLockBytes(&lockBytes, 0, stream.Put()) == S_OK);
        // Contents and position are set before the hook is in place, so only the calls of the
        // operation itself are counted.
        CHECK(Write(stream, Counting(8)) == S_OK);
        Seek(stream, 2);

        int calls = 0, through = 0;
        std::vector<std::unique_ptr<Thread>> others;
        lockBytes.hook = [&] {
            ++calls;
            // The other thread only asks for the position. If that needed the lock bytes, the hook
            // would run again inside that thread and start another, and so on.
            others.push_back(std::make_unique<Thread>([&] { stream->Seek({}, STREAM_SEEK_CUR, nullptr); }));
            // The operation cannot go on until this returns. If the stream held a lock meanwhile,
            // the other thread would be stuck, the wait would run out and the call would not be
            // counted as let through.
            through += WaitForSingleObject(others.back()->Handle(), 2000) == WAIT_OBJECT_0;
        };
        operation(stream);
        // A stream that is released flushes its lock bytes, which would run this hook after the
        // variables that it refers to are gone.
        lockBytes.hook = [] {};
        others.clear();
        // Without a single call the comparison below would hold as 0 == 0 and prove nothing.
        CHECK(calls > 0);
        CHECK(through == calls);
    }
}

TEST_CASE("what another thread does to a stream while a read of it works is done before or after the read")
{
    // The read asks for far more than there is, and another thread seeks, clones and writes while the lock bytes read:
    // as with any stream that does one call at a time, all of that comes after the read.
    const struct {
        LPCSTR name;
        ComPtr<ILockBytes> (*make)();
    } rows[] = {{"over the system's lock bytes", SystemLockBytes}, {"over our own lock bytes", OurLockBytes}};
    for (const auto& [name, make] : rows) {
        CAPTURE(name);
        HookedLockBytes lockBytes{make()};
        ComPtr<IStream> stream;
        REQUIRE(CreateStreamOnLockBytes(&lockBytes, 0, stream.Put()) == S_OK);
        CHECK(Write(stream, Counting(10)) == S_OK);
        Seek(stream, 0);

        std::string seen;
        int held = 0;
        lockBytes.inRead = [&] {
            // Only the first read of the lock bytes starts the other thread. The count goes on, so
            // it also shows that the stream read them once and no more.
            if (held++)
                return;
            Thread other{[&] {
                ComPtr<IStream> clone;
                ULARGE_INTEGER at{}, cloneAt{}, after{};
                // The position must already be 10, where the read is going to end, though no byte
                // has been taken yet. A clone made now has to start there too.
                stream->Seek({}, STREAM_SEEK_CUR, &at);
                if (SUCCEEDED(stream->Clone(clone.Put())))
                    clone->Seek({}, STREAM_SEEK_CUR, &cloneAt);
                ULONG written = 0;
                // Lands behind the ten bytes being read and takes the end to 13 while the read is
                // still waiting.
                const HRESULT result = stream->Write("xyz", 3, &written);
                stream->Seek({}, STREAM_SEEK_CUR, &after);
                seen = std::to_string(at.QuadPart) + " " + std::to_string(cloneAt.QuadPart) + " " +
                       Describe(result, written, after.QuadPart);
            }};
            // The wait is bounded, so a deadlock ends as a failed check and not as a test that
            // never returns.
            const bool finished = WaitForSingleObject(other.Handle(), 2000) == WAIT_OBJECT_0;
            CHECK(finished);
            if (!finished)
                TerminateThread(other.Handle(), 0);
        };
        BYTE buffer[4096];
        ULONG taken = 0;
        CHECK(stream->Read(buffer, sizeof(buffer), &taken) == S_OK);
        lockBytes.inRead = [] {};
        CHECK(held == 1);
        CHECK(seen == "10 10 " + Describe(S_OK, 3, 13));
        // The three new bytes are there before the lock bytes are read, and the buffer has room
        // for them, so the stream must have settled on 10 beforehand.
        CHECK(taken == 10);
        CHECK(Bytes(buffer, buffer + std::min<ULONG>(taken, 10)) == Counting(10));
        // The read must not set the position to its own 10 when it finishes, or it would undo the
        // other thread's move to 13.
        CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 13);
        CHECK(SizeOf(stream) == 13);
        Seek(stream, 0);
        CHECK(Read(stream, 100) == Join(Counting(10), Text("xyz")));
    }
}

TEST_CASE("two streams copying into each other do not wait for each other")
{
    HookedLockBytes lockBytes[2];
    ComPtr<IStream> streams[2];
    for (int side : {0, 1}) {
        REQUIRE(CreateStreamOnLockBytes(&lockBytes[side], 0, streams[side].Put()) == S_OK);
        CHECK(Write(streams[side], Counting(640)) == S_OK);
        Seek(streams[side], 0);
    }
    // Each first copy waits inside its own source until the other is inside its own, so that both hold what they hold
    // there at once. Both threads call both lock bytes, so each flag that lets only the first call wait is shared.
    const Meeting meeting;
    // Atomic, because both threads pass through both hooks and only one may find a flag still set.
    std::atomic<bool> first[2] = {true, true};
    for (int side : {0, 1})
        lockBytes[side].hook = [&, side] {
            // Gives the old value and clears it in one step, so one call waits at the meeting and
            // the later ones run straight through. `side` is captured by value, as the loop
            // variable is gone by then.
            if (first[side].exchange(false))
                meeting.Arrive(side);
        };

    constexpr DWORD kRunFor = 300;
    LONG copies[2] = {};
    const auto copy = [&](int side) {
        const DWORD start = GetTickCount();
        // The unsigned difference stays right even if the tick count wraps to 0 during the run.
        while (GetTickCount() - start < kRunFor) {
            // A copy from the end of a stream moves nothing but still succeeds, so the loop can go
            // on for the whole time.
            if (FAILED(streams[side]->CopyTo(streams[1 - side], {.QuadPart = 64}, nullptr, nullptr)))
                break;
            ++copies[side];
        }
    };
    Thread one{[&] { copy(0); }}, two{[&] { copy(1); }};
    const HANDLE both[] = {one.Handle(), two.Handle()};
    // Three seconds, which is more than the two that a failed meeting takes.
    const bool finished = WaitForMultipleObjects(2, both, TRUE, 10 * kRunFor) == WAIT_OBJECT_0;
    CHECK(finished);
    if (!finished) {
        for (const HANDLE thread : both)
            TerminateThread(thread, 0);
    }
    // Getting past the meeting once is not enough. Both sides must have gone on copying during the
    // run.
    CHECK(copies[0] > 100);
    CHECK(copies[1] > 100);
    // The streams outlive the flags and the meeting and flush their lock bytes when they are
    // released, so the hooks that refer to these must go now.
    for (int side : {0, 1})
        lockBytes[side].hook = [] {};
}

TEST_CASE("a stream answers for its lock bytes, and hides what callers rely on it hiding")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC | ZOCLBOMF_NOLOCK);
    STATSTG status;
    // The default flag asks for a name, which a stream on memory does not have.
    CHECK(stream->Stat(&status, STATFLAG_DEFAULT) == STG_E_INVALIDFLAG);
    // IStream derives from ISequentialStream, yet a query for the base is refused as well.
    for (const IID& iid : {IID_IMarshal, IID_ISequentialStream}) {
        ComPtr<IUnknown> refused;
        CHECK(refused.Query(stream, iid) == E_NOINTERFACE);
    }
    CHECK(stream->LockRegion({}, {.QuadPart = 1}, LOCK_WRITE) == STG_E_INVALIDFUNCTION);
    CHECK(stream->Revert() == S_OK);

    CHECK(Write(stream, Counting(10)) == S_OK);
    ComPtr<IStream> clone;
    REQUIRE(stream->Clone(clone.Put()) == S_OK);
    // The clone starts at the source's position, here just after the ten bytes.
    CHECK(Seek(clone, 0, STREAM_SEEK_CUR) == 10);
    DWORD model = 7;
    // Asked of the clone, which has to keep the mode without locks that the first stream was made
    // with.
    CHECK(Query<IThreadingModel>(clone, IID_IThreadingModel)->GetThreadingModel(&model) == S_OK);
    CHECK(model == 0);
}

TEST_CASE("a stream over any lock bytes flushes them when it goes, and commits with their result")
{
    FlushingLockBytes lockBytes;
    {
        ComPtr<IStream> stream;
        // The refused calls must not leave the lock bytes flushed, as the exact count further down
        // would show.
        CHECK(CreateStreamOnLockBytes(&lockBytes, 0x10, stream.Put()) == E_INVALIDARG);
        CHECK(CreateStreamOnLockBytes(nullptr, 0, stream.Put()) == E_POINTER);
        REQUIRE(CreateStreamOnLockBytes(&lockBytes, ZOCLBOMF_NOLOCK, stream.Put()) == S_OK);
        // The position comes from the size in the lock bytes' record, since this fake cannot read
        // or write.
        CHECK(Seek(stream, 0, STREAM_SEEK_END) == 7);
        DWORD model = 7;
        CHECK(Query<IThreadingModel>(stream, IID_IThreadingModel)->GetThreadingModel(&model) == S_OK);
        CHECK(model == 0);
        // The stream offers the interface whatever lies below it, and the call fails over these
        // lock bytes.
        CHECK(Query<IWriteToFile>(stream, IID_IWriteToFile)->WriteToFile(L"x", CREATE_NEW, 0) == E_FAIL);

        const struct {
            // Failures pass through a commit as they are, but a flush with nothing to do, S_FALSE,
            // becomes plain success.
            HRESULT flushed, committed;
        } rows[] = {
            {S_OK, S_OK}, {S_FALSE, S_OK}, {STG_E_ACCESSDENIED, STG_E_ACCESSDENIED}, {E_UNEXPECTED, E_UNEXPECTED}};
        for (const auto& row : rows) {
            lockBytes.flushResult = row.flushed;
            CHECK(stream->Commit(STGC_DEFAULT) == row.committed);
        }
        // This kind of commit does not reach the lock bytes: it succeeds although their flush
        // would now fail, and the count stays at the four of the rows above.
        CHECK(stream->Commit(STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE) == S_OK);
        CHECK(lockBytes.flushes == 4);
    }
    // The fifth flush came from the release at the end of the block.
    CHECK(lockBytes.flushes == 5);

    // Making a stream asks the lock bytes for their record, and a failure there becomes the
    // result, with no stream handed out.
    lockBytes.statResult = E_ACCESSDENIED;
    ComPtr<IStream> stream;
    CHECK(CreateStreamOnLockBytes(&lockBytes, 0, stream.Put()) == E_ACCESSDENIED);
    CHECK(!stream);
}

TEST_CASE("registry lock bytes start empty and write the key's default value when flushed")
{
    const TempKey key;
    // An old value that must neither be loaded into the new lock bytes nor be lost before there is
    // something to replace it.
    RegSetValueExA(key, nullptr, 0, REG_BINARY, reinterpret_cast<const BYTE*>("old"), 3);
    const auto lockBytes = RegistryLockBytes(key);
    STATSTG status{};
    REQUIRE(lockBytes->Stat(&status, STATFLAG_DEFAULT) == S_OK);
    CHECK(status.cbSize.QuadPart == 0);
    CHECK(status.type == STGTY_LOCKBYTES);
    // The name is a string that the caller has to free, and it shows the root in brackets followed
    // by the path.
    CHECK(TakeOleString(status.pwcsName) == L"[HKCU]\\Software\\" + std::wstring{key.Name().begin(), key.Name().end()});
    // Only shows that some time was filled in. The value itself changes from run to run.
    CHECK(status.mtime.dwLowDateTime + status.mtime.dwHighDateTime != 0);
    CHECK(lockBytes->Stat(&status, 2) == STG_E_INVALIDFLAG);

    // Empty lock bytes have nothing to store, so the flush says S_FALSE and the old value stays.
    CHECK(lockBytes->Flush() == S_FALSE);
    CHECK(ValueOf(key) == "old");
    const char text[] = "0123456789";
    ULONG count = 0;
    CHECK(lockBytes->WriteAt({}, text, 5, &count) == S_OK);
    CHECK(lockBytes->Flush() == S_OK);
    CHECK(ValueOf(key) == "01234");

    // This write is not flushed. The read below must find it in the lock bytes, not in the
    // registry.
    CHECK(lockBytes->WriteAt({.QuadPart = 5}, text + 5, 5, &count) == S_OK);
    char read[8] = {};
    // Two bytes remain from 8 to the end at 10, so a read of 5 gives "89" and is still a success.
    CHECK(lockBytes->ReadAt({.QuadPart = 8}, read, 5, &count) == S_OK);
    CHECK(std::string{read, count} == "89");
    CHECK(lockBytes->LockRegion({}, {}, 0) == STG_E_INVALIDFUNCTION);
    ComPtr<IUnknown> refused;
    CHECK(refused.Query(lockBytes, IID_IMarshal) == E_NOINTERFACE);
}

TEST_CASE("registry lock bytes cut writes at their largest size")
{
    const TempKey key;
    const auto lockBytes = RegistryLockBytes(key, 8);
    const BYTE bytes[6] = {1, 2, 3, 4, 5, 6};
    ULONG written = 0;
    // Bytes 4 to 7 fit under the maximum of 8, so four of the six are taken and the call succeeds.
    // Callers have to look at the count.
    CHECK(lockBytes->WriteAt({.QuadPart = 4}, bytes, 6, &written) == S_OK);
    CHECK(written == 4);
    // At the limit itself there is no room for even one byte, so this is an error and not a write
    // of 0 bytes.
    CHECK(lockBytes->WriteAt({.QuadPart = 8}, bytes, 1, &written) == STG_E_MEDIUMFULL);
    CHECK(lockBytes->SetSize({.QuadPart = 10}) == STG_E_MEDIUMFULL);
    STATSTG status{};
    CHECK(lockBytes->Stat(&status, STATFLAG_NONAME) == S_OK);
    CHECK(status.cbSize.QuadPart == 8);
    CHECK(!status.pwcsName);
    CHECK(lockBytes->SetSize({.QuadPart = 2}) == S_OK);
    // An empty size is allowed, and a flush then has nothing to store, as with new lock bytes.
    CHECK(lockBytes->SetSize({}) == S_OK);
    CHECK(lockBytes->Flush() == S_FALSE);
}

TEST_CASE("a stream over registry lock bytes stores them when it goes")
{
    const TempKey key;
    {
        ComPtr<IStream> stream;
        // The lock bytes are a temporary, so the stream's reference is what keeps them until they
        // are stored.
        REQUIRE(CreateStreamOnLockBytes(RegistryLockBytes(key, 4), 0, stream.Put()) == S_OK);
        CHECK(Write(stream, {'h', 'i'}) == S_OK);
        // The write has reached only the lock bytes. The key has no value until they are flushed.
        CHECK(ValueOf(key) == "<none>");
        CHECK(stream->Stat(nullptr, STATFLAG_NONAME) == S_OK); // the registry's lock bytes take no record as success

        // A write that starts beyond their largest size is refused, and does not grow them to it either.
        CHECK(Seek(stream, 6) == 6);
        ULONG written = 7;
        CHECK(Write(stream, {'!'}, &written) == STG_E_MEDIUMFULL);
        CHECK(written == 0);
        CHECK(Seek(stream, 0, STREAM_SEEK_END) == 2);
    }
    // The stream went at the end of the block, and its flush stored the two bytes that were
    // accepted.
    CHECK(ValueOf(key) == "hi");
}

TEST_CASE("registry lock bytes need a key that exists")
{
    ComPtr<ILockBytes> lockBytes;
    // A missing root is looked at together with the path: with no path or an empty one the
    // arguments are invalid, while with a path the key counts as not found.
    CHECK(CreateLockBytesOnRegKey(nullptr, nullptr, 0, lockBytes.Put()) == E_INVALIDARG);
    CHECK(CreateLockBytesOnRegKey(nullptr, L"", 0, lockBytes.Put()) == E_INVALIDARG);
    CHECK(CreateLockBytesOnRegKey(nullptr, L"Software", 0, lockBytes.Put()) == STG_E_FILENOTFOUND);
    // With a root given, a key that does not exist brings E_FAIL instead, so callers cannot test
    // for one code alone.
    CHECK(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, L"Software\\No such key here", 0, lockBytes.Put()) == E_FAIL);
    CHECK(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, L"Software", 0, nullptr) == E_POINTER);
    // Far beyond the 255 characters that the registry allows for the name of a key.
    const std::wstring tooLong(400, L'x');
    CHECK(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, tooLong.c_str(), 0, lockBytes.Put()) == E_INVALIDARG);
    // None of the failed calls may have handed anything out.
    CHECK(!lockBytes);
}
