#include "fixtures.h"

#include <dostal/lock_bytes.h>
#include <tests/support/temp_key.h>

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
    CHECK(stream->Seek({.QuadPart = move}, origin, &position) == S_OK);
    return position.QuadPart;
}

HRESULT Write(IStream* stream, const Bytes& bytes, ULONG* written = nullptr)
{
    return stream->Write(bytes.data(), bytes.size(), written);
}

Bytes Read(IStream* stream, ULONG count)
{
    Bytes bytes(count);
    ULONG read = 0;
    CHECK(stream->Read(bytes.data(), count, &read) == S_OK);
    bytes.resize(read);
    return bytes;
}

ULONGLONG SizeOf(IStream* stream)
{
    STATSTG status{};
    REQUIRE(stream->Stat(&status, STATFLAG_NONAME) == S_OK);
    CHECK(status.type == STGTY_STREAM);
    return status.cbSize.QuadPart;
}

// Lock bytes that remember their flushes, and flush with a given result.
struct FlushingLockBytes : Fake<ILockBytes> {
    HRESULT WINAPI ReadAt(ULARGE_INTEGER, void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT WINAPI WriteAt(ULARGE_INTEGER, const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT WINAPI Flush() override { return ++flushes, flushResult; }
    HRESULT WINAPI SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI Stat(STATSTG* status, DWORD) override
    {
        *status = {.cbSize = {.QuadPart = 7}};
        return statResult;
    }

    HRESULT flushResult = S_OK;
    HRESULT statResult = S_OK;
    int flushes = 0;
};

std::string ValueOf(HKEY key)
{
    char data[64];
    DWORD type = 0, size = sizeof(data);
    if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size))
        return "<none>";
    CHECK(type == REG_BINARY);
    return {data, size};
}

ComPtr<ILockBytes> RegistryLockBytes(const TempKey& key, DWORD maximum = 0)
{
    const std::wstring path = [&] {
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

    // The system's stream is the judge. Wine's own lock bytes refuse a read across the end, so that comes last.
    const auto play = [](IStream* stream, bool readsAcrossEnd) {
        Bytes seen;
        const auto note = [&](const Bytes& bytes) { seen.insert(seen.end(), bytes.begin(), bytes.end()); };
        CHECK(Write(stream, Counting(100)) == S_OK);
        CHECK(Seek(stream, 50) == 50);
        CHECK(Write(stream, Bytes(10, 0xEE)) == S_OK);
        CHECK(Seek(stream, -20, STREAM_SEEK_CUR) == 40);
        note(Read(stream, 30));
        CHECK(Seek(stream, 300) == 300);
        CHECK(Write(stream, {1, 2, 3}) == S_OK);
        CHECK(Seek(stream, 100) == 100);
        CHECK(Write(stream, Bytes(200, 0x55)) == S_OK); // the gap holds what the memory held
        CHECK(stream->SetSize({.QuadPart = 302}) == S_OK);
        CHECK(Seek(stream, 0, STREAM_SEEK_END) == 302);
        CHECK(Seek(stream, 0) == 0);
        note(Read(stream, 302));

        ComPtr<IStream> clone;
        REQUIRE(stream->Clone(clone.Put()) == S_OK);
        CHECK(Seek(clone, 0, STREAM_SEEK_CUR) == 302);
        CHECK(Seek(clone, 295) == 295);
        ComPtr<IStream> copy;
        REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, copy.Put()) == S_OK);
        ULARGE_INTEGER read, written;
        CHECK(clone->CopyTo(copy, {.QuadPart = readsAcrossEnd ? 1000ULL : 7ULL}, &read, &written) == S_OK);
        CHECK(read.QuadPart == 7);
        CHECK(written.QuadPart == 7);
        CHECK(Seek(copy, 0) == 0);
        note(Read(copy, 7));
        CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 302);
        if (readsAcrossEnd) {
            CHECK(Seek(stream, 298) == 298);
            note(Read(stream, 10));
        }
        return seen;
    };

    ComPtr<IStream> judge;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, judge.Put()) == S_OK);
    const Bytes expected = play(judge, true);
    REQUIRE(expected.size() == 30 + 302 + 7 + 4);
    for (const auto& row : rows) {
        CAPTURE(row.kind);
        const bool readsAcrossEnd = row.flags != ZOCLBOMF_HGLOBAL;
        const Bytes seen = play(StreamOnMemory(row.memory, row.si, row.flags), readsAcrossEnd);
        CHECK(seen == Bytes(expected.begin(), expected.end() - (readsAcrossEnd ? 0 : 4)));
    }
}

TEST_CASE("a stream's position is its own, and its end follows writes and sizes")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC);
    CHECK(Write(stream, Counting(100)) == S_OK);
    CHECK(Seek(stream, 0, STREAM_SEEK_END) == 100);
    CHECK(Seek(stream, 50) == 50);
    CHECK(Write(stream, {0}) == S_OK);
    CHECK(SizeOf(stream) == 100);

    ULARGE_INTEGER position{.QuadPart = 7};
    CHECK(stream->Seek({.QuadPart = 5}, 3, &position) == STG_E_INVALIDFUNCTION);
    CHECK(position.QuadPart == 0);
    CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 51);

    // Callers rely on a position below 0 being taken. It lies beyond 4 GB, where nothing can be read or written.
    CHECK(Seek(stream, -10) == ULONGLONG(-10));
    ULONG written = 5;
    CHECK(Write(stream, {1}, &written) == STG_E_MEDIUMFULL);
    CHECK(written == 0);
    BYTE byte;
    ULONG read = 5;
    CHECK(stream->Read(&byte, 1, &read) == STG_E_MEDIUMFULL);
    CHECK(read == 0);
    CHECK(SizeOf(stream) == 100);
}

TEST_CASE("a write beyond the end keeps what a clone wrote further on")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_HEAP);
    CHECK(Write(stream, Counting(100)) == S_OK);
    ComPtr<IStream> clone;
    REQUIRE(stream->Clone(clone.Put()) == S_OK);
    CHECK(Seek(clone, 150) == 150);
    CHECK(Write(clone, Bytes(50, 0xCC)) == S_OK);

    CHECK(Seek(stream, 120) == 120);
    CHECK(Write(stream, Bytes(10, 0xAA)) == S_OK);
    CHECK(SizeOf(stream) == 200);
    CHECK(Seek(clone, 195) == 195);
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
    CHECK(Seek(stream, 0, STREAM_SEEK_END) == 0);
    CHECK(Seek(stream, 98) == 98);
    CHECK(Write(stream, {1, 2, 3}, &written) == STG_E_MEDIUMFULL);
    CHECK(Seek(stream, 0, STREAM_SEEK_CUR) == 98);
}

TEST_CASE("a copy reads what is there and writes it, and refuses 4 GB")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC);
    CHECK(Write(stream, Counting(600)) == S_OK);
    ComPtr<IStream> copy;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, copy.Put()) == S_OK);
    ULARGE_INTEGER read{.QuadPart = 9}, written{.QuadPart = 9};
    CHECK(stream->CopyTo(copy, {.QuadPart = ~0ULL}, &read, &written) == STG_E_MEDIUMFULL);
    CHECK(read.QuadPart == 0);
    CHECK(written.QuadPart == 0);
    CHECK(stream->CopyTo(nullptr, {.QuadPart = 1}, nullptr, nullptr) == E_POINTER);

    for (const ULONGLONG asked : {1000ULL, 20ULL}) {
        CHECK(Seek(stream, 590) == 590);
        CHECK(stream->CopyTo(copy, {.QuadPart = asked}, &read, &written) == S_OK);
        CHECK(read.QuadPart == 10);
        CHECK(written.QuadPart == 10);
    }
}

TEST_CASE("a stream answers for its lock bytes, and hides what callers rely on it hiding")
{
    const auto stream = StreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC | ZOCLBOMF_NOLOCK);
    STATSTG status;
    CHECK(stream->Stat(&status, STATFLAG_DEFAULT) == STG_E_INVALIDFLAG);
    for (const IID& iid : {IID_IMarshal, IID_ISequentialStream}) {
        ComPtr<IUnknown> refused;
        CHECK(refused.Query(stream, iid) == E_NOINTERFACE);
    }
    CHECK(stream->LockRegion({}, {.QuadPart = 1}, LOCK_WRITE) == STG_E_INVALIDFUNCTION);
    CHECK(stream->Revert() == S_OK);

    CHECK(Write(stream, Counting(10)) == S_OK);
    ComPtr<IStream> clone;
    REQUIRE(stream->Clone(clone.Put()) == S_OK);
    CHECK(Seek(clone, 0, STREAM_SEEK_CUR) == 10);
    DWORD model = 7;
    CHECK(Query<IThreadingModel>(clone, IID_IThreadingModel)->GetThreadingModel(&model) == S_OK);
    CHECK(model == 0);
}

TEST_CASE("a stream over any lock bytes flushes them when it goes, and commits with their result")
{
    FlushingLockBytes lockBytes;
    {
        ComPtr<IStream> stream;
        CHECK(CreateStreamOnLockBytes(&lockBytes, 0x10, stream.Put()) == E_INVALIDARG);
        CHECK(CreateStreamOnLockBytes(nullptr, 0, stream.Put()) == E_POINTER);
        REQUIRE(CreateStreamOnLockBytes(&lockBytes, ZOCLBOMF_NOLOCK, stream.Put()) == S_OK);
        CHECK(Seek(stream, 0, STREAM_SEEK_END) == 7);
        DWORD model = 7;
        CHECK(Query<IThreadingModel>(stream, IID_IThreadingModel)->GetThreadingModel(&model) == S_OK);
        CHECK(model == 0);
        CHECK(Query<IWriteToFile>(stream, IID_IWriteToFile)->WriteToFile(L"x", CREATE_NEW, 0) == E_FAIL);

        const struct {
            HRESULT flushed, committed;
        } rows[] = {
            {S_OK, S_OK}, {S_FALSE, S_OK}, {STG_E_ACCESSDENIED, STG_E_ACCESSDENIED}, {E_UNEXPECTED, E_UNEXPECTED}};
        for (const auto& row : rows) {
            lockBytes.flushResult = row.flushed;
            CHECK(stream->Commit(STGC_DEFAULT) == row.committed);
        }
        CHECK(stream->Commit(STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE) == S_OK);
        CHECK(lockBytes.flushes == 4);
    }
    CHECK(lockBytes.flushes == 5);

    lockBytes.statResult = E_ACCESSDENIED;
    ComPtr<IStream> stream;
    CHECK(CreateStreamOnLockBytes(&lockBytes, 0, stream.Put()) == E_ACCESSDENIED);
    CHECK(!stream);
}

TEST_CASE("registry lock bytes start empty and write the key's default value when flushed")
{
    const TempKey key;
    RegSetValueExA(key, nullptr, 0, REG_BINARY, reinterpret_cast<const BYTE*>("old"), 3);
    const auto lockBytes = RegistryLockBytes(key);
    STATSTG status{};
    REQUIRE(lockBytes->Stat(&status, STATFLAG_DEFAULT) == S_OK);
    CHECK(status.cbSize.QuadPart == 0);
    CHECK(status.type == STGTY_LOCKBYTES);
    CHECK(TakeOleString(status.pwcsName) == L"[HKCU]\\Software\\" + std::wstring{key.Name().begin(), key.Name().end()});
    CHECK(status.mtime.dwLowDateTime + status.mtime.dwHighDateTime != 0);
    CHECK(lockBytes->Stat(&status, 2) == STG_E_INVALIDFLAG);

    CHECK(lockBytes->Flush() == S_FALSE);
    CHECK(ValueOf(key) == "old");
    const char text[] = "0123456789";
    ULONG count = 0;
    CHECK(lockBytes->WriteAt({}, text, 5, &count) == S_OK);
    CHECK(lockBytes->Flush() == S_OK);
    CHECK(ValueOf(key) == "01234");

    CHECK(lockBytes->WriteAt({.QuadPart = 5}, text + 5, 5, &count) == S_OK);
    char read[8] = {};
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
    CHECK(lockBytes->WriteAt({.QuadPart = 4}, bytes, 6, &written) == S_OK);
    CHECK(written == 4);
    CHECK(lockBytes->WriteAt({.QuadPart = 8}, bytes, 1, &written) == STG_E_MEDIUMFULL);
    CHECK(lockBytes->SetSize({.QuadPart = 10}) == STG_E_MEDIUMFULL);
    STATSTG status{};
    CHECK(lockBytes->Stat(&status, STATFLAG_NONAME) == S_OK);
    CHECK(status.cbSize.QuadPart == 8);
    CHECK(!status.pwcsName);
    CHECK(lockBytes->SetSize({.QuadPart = 2}) == S_OK);
    CHECK(lockBytes->SetSize({}) == S_OK);
    CHECK(lockBytes->Flush() == S_FALSE);
}

TEST_CASE("a stream over registry lock bytes stores them when it goes")
{
    const TempKey key;
    {
        ComPtr<IStream> stream;
        REQUIRE(CreateStreamOnLockBytes(RegistryLockBytes(key), 0, stream.Put()) == S_OK);
        CHECK(Write(stream, {'h', 'i'}) == S_OK);
        CHECK(ValueOf(key) == "<none>");
        CHECK(stream->Stat(nullptr, STATFLAG_NONAME) == S_OK); // the registry's lock bytes take no record as success
    }
    CHECK(ValueOf(key) == "hi");
}

TEST_CASE("registry lock bytes need a key that exists")
{
    ComPtr<ILockBytes> lockBytes;
    CHECK(CreateLockBytesOnRegKey(nullptr, nullptr, 0, lockBytes.Put()) == E_INVALIDARG);
    CHECK(CreateLockBytesOnRegKey(nullptr, L"", 0, lockBytes.Put()) == E_INVALIDARG);
    CHECK(CreateLockBytesOnRegKey(nullptr, L"Software", 0, lockBytes.Put()) == STG_E_FILENOTFOUND);
    CHECK(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, L"Software\\No such key here", 0, lockBytes.Put()) == E_FAIL);
    CHECK(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, L"Software", 0, nullptr) == E_POINTER);
    const std::wstring tooLong(400, L'x');
    CHECK(CreateLockBytesOnRegKey(HKEY_CURRENT_USER, tooLong.c_str(), 0, lockBytes.Put()) == E_INVALIDARG);
    CHECK(!lockBytes);
}
