#include "fixtures.h"

#include <dostal/lock_bytes.h>
#include <dostal/ole_string.h>
#include <tests/support/temp_directory.h>

namespace {

ComPtr<ILockBytes> LockBytes(void* memory, DWORD si, DWORD flags, void* parameter = nullptr)
{
    ComPtr<ILockBytes> lockBytes;
    REQUIRE(CreateLockBytesOnMemory(memory, si, flags, parameter, lockBytes.Put()) == S_OK);
    return lockBytes;
}

ULONGLONG SizeOf(ILockBytes* lockBytes)
{
    STATSTG status{};
    REQUIRE(lockBytes->Stat(&status, STATFLAG_NONAME) == S_OK);
    CHECK(status.type == STGTY_LOCKBYTES);
    return status.cbSize.QuadPart;
}

HRESULT WriteAt(ILockBytes* lockBytes, ULONGLONG offset, const Bytes& bytes, ULONG* written = nullptr)
{
    return lockBytes->WriteAt({.QuadPart = offset}, bytes.data(), bytes.size(), written);
}

// What a read gives, and the bytes.
std::pair<HRESULT, Bytes> ReadAt(ILockBytes* lockBytes, ULONGLONG offset, ULONG count)
{
    Bytes bytes(count);
    ULONG read = 0xFFFF;
    const HRESULT result = lockBytes->ReadAt({.QuadPart = offset}, bytes.data(), count, &read);
    bytes.resize(std::min<ULONG>(read, count));
    return {result, bytes};
}

// An IAtor over the process heap that counts its blocks.
struct CountingAtor : IAtor {
    static CountingAtor& Of(IAtor* self) { return *static_cast<CountingAtor*>(self); }
    static LONG WINAPI AddRef(IAtor* self) { return ++Of(self).references; }
    static LONG WINAPI Release(IAtor* self) { return --Of(self).references; }
    static void* WINAPI Alloc(IAtor* self, UINT size) { return Of(self).Counted(HeapAlloc(GetProcessHeap(), 0, size)); }
    static void* WINAPI Realloc(IAtor* self, void* block, UINT size)
    {
        if (!block)
            return Alloc(self, size);
        if (size == 0) {
            Free(self, block);
            return nullptr;
        }
        return HeapReAlloc(GetProcessHeap(), 0, block, size);
    }
    static void WINAPI Free(IAtor* self, void* block)
    {
        Of(self).blocks -= block != nullptr;
        HeapFree(GetProcessHeap(), 0, block);
    }
    static UINT WINAPI GetSize(IAtor*, void* block) { return HeapSize(GetProcessHeap(), 0, block); }
    static constexpr IAtorVtbl kTable = {AddRef, Release, Alloc, Realloc, Free, GetSize, nullptr};

    CountingAtor() : IAtor{&kTable} {}
    ~CountingAtor()
    {
        CHECK(references == 0);
        CHECK(blocks == 0);
    }

    void* Counted(void* block)
    {
        blocks += block != nullptr;
        return block;
    }

    int references = 0;
    int blocks = 0;
};

// What the heap functions that Dostal imports are asked to do.
struct HeapCalls {
    static inline std::vector<DWORD> flags;
    static inline HANDLE watched;

    // NULL watches every heap but the process's.
    static void Note(HANDLE heap, DWORD given)
    {
        if (heap == watched || (!watched && heap != GetProcessHeap()))
            flags.push_back(given);
    }
    static void* WINAPI Alloc(HANDLE heap, DWORD given, SIZE_T size)
    {
        Note(heap, given);
        return HeapAlloc(heap, given, size);
    }
    static void* WINAPI ReAlloc(HANDLE heap, DWORD given, void* block, SIZE_T size)
    {
        Note(heap, given);
        return HeapReAlloc(heap, given, block, size);
    }
    static BOOL WINAPI Free(HANDLE heap, DWORD given, void* block)
    {
        Note(heap, given);
        return HeapFree(heap, given, block);
    }

    explicit HeapCalls(HANDLE heap) { watched = heap, flags.clear(); }

    ImportPatch patches[3] = {
        {kDostal, "HeapAlloc", Alloc}, {kDostal, "HeapReAlloc", ReAlloc}, {kDostal, "HeapFree", Free}};
};

} // namespace

TEST_CASE("the system's structured storage writes a compound file on the lock bytes and opens it again")
{
    static BYTE memory[64 * 1024];
    static LockBytesBlock blocks[] = {{1000, memory}, {3000, memory + 1000}, {sizeof(memory) - 4000, memory + 4000}};
    const struct {
        LPCSTR kind;
        void* memory;
        DWORD si, flags;
    } rows[] = {
        {"task memory", nullptr, 0, ZOCLBOMF_MALLOC},
        {"a private heap", nullptr, 0, ZOCLBOMF_HEAP},
        {"the caller's block", memory, sizeof(memory), ZOCLBOMF_MEMORY | ZOCLBOMF_SIMAX},
        {"the caller's blocks", blocks, sizeof(memory), ZOCLBOMF_BLOCKS | ZOCLBOMF_SIMAX | ZOCLBOMF_NOLOCK},
    };
    const Bytes contents = Counting(5000);
    for (const auto& row : rows) {
        CAPTURE(row.kind);
        const auto lockBytes = LockBytes(row.memory, row.si, row.flags);
        {
            ComPtr<IStorage> storage;
            ComPtr<IStream> stream;
            REQUIRE(StgCreateDocfileOnILockBytes(lockBytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                 storage.Put()) == S_OK);
            REQUIRE(storage->CreateStream(L"Numbers", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put()) ==
                    S_OK);
            CHECK(stream->Write(contents.data(), contents.size(), nullptr) == S_OK);
            CHECK(storage->Commit(STGC_DEFAULT) == S_OK);
        }
        CHECK(SizeOf(lockBytes) > contents.size());
        CHECK(StgIsStorageILockBytes(lockBytes) == S_OK);

        ComPtr<IStorage> storage;
        ComPtr<IStream> stream;
        REQUIRE(StgOpenStorageOnILockBytes(lockBytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                           storage.Put()) == S_OK);
        REQUIRE(storage->OpenStream(L"Numbers", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put()) == S_OK);
        Bytes read(contents.size() + 10);
        ULONG count = 0;
        CHECK(stream->Read(read.data(), read.size(), &count) == S_OK);
        read.resize(count);
        CHECK(read == contents);
    }
}

TEST_CASE("reads and writes of 4 GB or more, or from above it, are refused before anything is touched")
{
    const auto lockBytes = LockBytes(nullptr, 0, ZOCLBOMF_MALLOC);
    REQUIRE(WriteAt(lockBytes, 0, {1, 2, 3}) == S_OK);
    const ULONGLONG rows[] = {0xFFFFFFFF, 0xFFFFFFFE, 0x100000000, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF00000000};
    for (const ULONGLONG offset : rows) {
        CAPTURE(offset);
        ULONG written = 7;
        CHECK(WriteAt(lockBytes, offset, {1, 2}, &written) == STG_E_MEDIUMFULL);
        CHECK(written == 0);
        CHECK(ReadAt(lockBytes, offset, 2) == std::pair{STG_E_MEDIUMFULL, Bytes{}});
    }
    CHECK(SizeOf(lockBytes) == 3);
    CHECK(lockBytes->SetSize({.QuadPart = 0x100000000}) == STG_E_MEDIUMFULL);
    CHECK(ReadAt(lockBytes, 1, 10) == std::pair{S_OK, Bytes{2, 3}});
    CHECK(ReadAt(lockBytes, 3, 10) == std::pair{S_OK, Bytes{}});
    BYTE byte;
    CHECK(lockBytes->ReadAt({.QuadPart = 0xFFFFFFFFFFFF}, &byte, 0, nullptr) == S_OK);
}

TEST_CASE("a largest size stops growth, and over the caller's memory decides whether it starts full")
{
    SUBCASE("an allocating kind grows to its largest size and no further")
    {
        const auto lockBytes = LockBytes(nullptr, 100, ZOCLBOMF_HEAP | ZOCLBOMF_SIMAX);
        CHECK(SizeOf(lockBytes) == 0);
        CHECK(WriteAt(lockBytes, 90, Bytes(10)) == S_OK);
        CHECK(WriteAt(lockBytes, 91, Bytes(10)) == STG_E_MEDIUMFULL);
        CHECK(lockBytes->SetSize({.QuadPart = 101}) == STG_E_MEDIUMFULL);
        CHECK(SizeOf(lockBytes) == 100);
    }
    SUBCASE("the caller's block")
    {
        BYTE memory[16];
        std::iota(memory, memory + 16, 0);
        const struct {
            DWORD flags;
            ULONGLONG size;
        } rows[] = {{0, 16}, {ZOCLBOMF_SIMAX, 0}, {ZOCLBOMF_SIMAX | ZOCLBOMF_SIINIT, 16}};
        for (const auto& row : rows) {
            const auto lockBytes = LockBytes(memory, sizeof(memory), ZOCLBOMF_MEMORY | row.flags);
            CHECK(SizeOf(lockBytes) == row.size);
            CHECK(WriteAt(lockBytes, 15, {15}) == S_OK);
            CHECK(WriteAt(lockBytes, 15, {15, 16}) == STG_E_MEDIUMFULL);
            // Callers rely on growth showing what the block held.
            CHECK(ReadAt(lockBytes, 2, 3).second == Bytes{2, 3, 4});
        }
    }
}

TEST_CASE("a list of blocks is read and written across the blocks, and needs only those that cover its size")
{
    BYTE first[3]{}, second[5]{}, third[8]{}, unused[4]{};
    const LockBytesBlock blocks[] = {{3, first}, {5, second}, {8, third}, {0, nullptr}};
    const auto lockBytes = LockBytes(const_cast<LockBytesBlock*>(blocks), 16, ZOCLBOMF_BLOCKS);
    CHECK(WriteAt(lockBytes, 0, Counting(16)) == S_OK);
    CHECK(Bytes(first, first + 3) == Bytes{1, 2, 3});
    CHECK(Bytes(third, third + 8) == Bytes{9, 10, 11, 12, 13, 14, 15, 16});
    CHECK(ReadAt(lockBytes, 2, 6).second == Bytes{3, 4, 5, 6, 7, 8});
    CHECK(ReadAt(lockBytes, 14, 6).second == Bytes{15, 16});
    CHECK(WriteAt(lockBytes, 15, {0, 0}) == STG_E_MEDIUMFULL);

    const LockBytesBlock shortOfSize[] = {{4, unused}, {0, unused}};
    ComPtr<ILockBytes> refused;
    CHECK(CreateLockBytesOnMemory(const_cast<LockBytesBlock*>(shortOfSize), 10, ZOCLBOMF_BLOCKS, nullptr,
                                  refused.Put()) == E_INVALIDARG);
    CHECK(!refused);
    CHECK(LockBytes(const_cast<LockBytesBlock*>(shortOfSize), 4, ZOCLBOMF_BLOCKS));

    ComPtr<IWriteToFile> writer = Query<IWriteToFile>(lockBytes, IID_IWriteToFile);
    const TempDirectory directory;
    CHECK(writer->WriteToFile(L"C:\\never-made", CREATE_NEW, 0) == E_NOTIMPL);
}

TEST_CASE("bad arguments are refused and make nothing")
{
    BYTE memory[8];
    Fake<> malloc;
    const struct {
        void* memory;
        DWORD si, flags;
        void* parameter;
    } rows[] = {
        {nullptr, 0, ZOCLBOMF_MALLOC | ZOCLBOMF_NOFREE | ZOCLBOMF_ADOPT, nullptr},
        {nullptr, 0, 0, nullptr},
        {nullptr, 0, 7, nullptr},
        {nullptr, 0, 15, nullptr},
        {nullptr, 0, ZOCLBOMF_HGLOBAL, &malloc},
        {nullptr, 0, ZOCLBOMF_HGLOBAL | ZOCLBOMF_ADOPT, nullptr},
        {nullptr, 4, ZOCLBOMF_HGLOBAL | ZOCLBOMF_SIINIT, nullptr},
        {nullptr, 0, ZOCLBOMF_HGLOBAL | ZOCLBOMF_SIINIT | ZOCLBOMF_SIMAX, nullptr},
        {nullptr, 8, ZOCLBOMF_MEMORY, nullptr},
        {memory, 0, ZOCLBOMF_MEMORY, nullptr},
        {memory, 8, ZOCLBOMF_MEMORY, &malloc},
        {nullptr, 8, ZOCLBOMF_BLOCKS, nullptr},
        {memory, 8, ZOCLBOMF_HEAP, nullptr}, // a block of no heap that it knows
    };
    for (const auto& row : rows) {
        CAPTURE(row.flags);
        ILockBytes* lockBytes = reinterpret_cast<ILockBytes*>(1);
        CHECK(CreateLockBytesOnMemory(row.memory, row.si, row.flags, row.parameter, &lockBytes) == E_INVALIDARG);
        CHECK((!lockBytes || lockBytes == reinterpret_cast<ILockBytes*>(1)));
    }
    CHECK(CreateLockBytesOnMemory(nullptr, 0, ZOCLBOMF_MALLOC, nullptr, nullptr) == E_POINTER);
}

TEST_CASE("the lock bytes answer their own interfaces and hide the marshaler")
{
    const struct {
        DWORD flags;
        DWORD model;
    } rows[] = {{ZOCLBOMF_MALLOC, 3}, {ZOCLBOMF_MALLOC | ZOCLBOMF_NOLOCK, 0}};
    for (const auto& row : rows) {
        const auto lockBytes = LockBytes(nullptr, 0, row.flags);
        DWORD model = 7;
        CHECK(Query<IThreadingModel>(lockBytes, IID_IThreadingModel)->GetThreadingModel(&model) == S_OK);
        CHECK(model == row.model);
        ComPtr<IUnknown> refused;
        CHECK(refused.Query(lockBytes, IID_IMarshal) == E_NOINTERFACE);
        STATSTG status;
        CHECK(lockBytes->Stat(&status, STATFLAG_DEFAULT) == STG_E_INVALIDFLAG);
        CHECK(lockBytes->Stat(nullptr, STATFLAG_NONAME) == STG_E_INVALIDPOINTER);
        CHECK(lockBytes->LockRegion({}, {.QuadPart = 1}, LOCK_WRITE) == STG_E_INVALIDFUNCTION);
        CHECK(lockBytes->Flush() == S_OK);
    }
}

TEST_CASE("an allocating kind owns its memory, and frees it unless told not to")
{
    CountingAtor allocator;
    SUBCASE("the caller's allocator makes the memory, and the caller's block becomes the lock bytes'")
    {
        void* block = allocator.Alloc(&allocator, 6);
        std::iota(static_cast<BYTE*>(block), static_cast<BYTE*>(block) + 6, 1);
        const auto lockBytes = LockBytes(block, 0, ZOCLBOMF_ATOR, &allocator);
        CHECK(allocator.references == 1);
        CHECK(SizeOf(lockBytes) == HeapSize(GetProcessHeap(), 0, block));
        CHECK(ReadAt(lockBytes, 0, 3).second == Bytes{1, 2, 3});
        CHECK(WriteAt(lockBytes, 1000, {1}) == S_OK);
        CHECK(lockBytes->SetSize({}) == S_OK);
        CHECK(allocator.blocks == 0);
        CHECK(SizeOf(lockBytes) == 0);
    }
    SUBCASE("an adopted allocator is released at the end, and memory that is not to be freed stays")
    {
        allocator.references = 1;
        {
            LockBytes(nullptr, 0, ZOCLBOMF_ATOR | ZOCLBOMF_ADOPT, &allocator)->SetSize({.QuadPart = 10});
        }
        CHECK(allocator.references == 0);
        CHECK(allocator.blocks == 0);
        {
            LockBytes(nullptr, 0, ZOCLBOMF_ATOR | ZOCLBOMF_NOFREE, &allocator)->SetSize({.QuadPart = 10});
        }
        CHECK(allocator.blocks == 1);
        allocator.blocks = 0; // the block is the heap's, and goes with the process
    }
    SUBCASE("a first size is allocated at once")
    {
        const ExpectAssertions expected{"(flags & ZOCLBOMF_SIINIT) == 0 || si == 0"};
        const auto lockBytes = LockBytes(nullptr, 40, ZOCLBOMF_ATOR | ZOCLBOMF_SIINIT, &allocator);
        CHECK(allocator.blocks == 1);
        CHECK(SizeOf(lockBytes) == 40);
        CHECK(WriteAt(lockBytes, 36, {1, 2, 3, 4}) == S_OK);
    }
    SUBCASE("a block handed in without an allocator comes from the task allocator, whose size of it counts")
    {
        for (const DWORD kind : {ZOCLBOMF_MALLOC, ZOCLBOMF_ATOR}) {
            void* block = CoTaskMemAlloc(5);
            const auto lockBytes = LockBytes(block, 0, kind);
            CHECK(SizeOf(lockBytes) == CoTaskMemGetSize(block));
            CHECK(WriteAt(lockBytes, 0, Counting(5000)) == S_OK);
        }
        void* kept = CoTaskMemAlloc(5);
        LockBytes(kept, 0, ZOCLBOMF_MALLOC | ZOCLBOMF_NOFREE).Reset();
        CHECK(CoTaskMemGetSize(kept) >= 5);
        CoTaskMemFree(kept);
    }
}

TEST_CASE("a heap of the caller's is used with the system's serialisation, and one of the lock bytes' own without")
{
    const HANDLE callers = GetProcessHeap();
    {
        const HeapCalls calls{callers};
        void* block = HeapAlloc(callers, 0, 10);
        const auto lockBytes = LockBytes(block, 0, ZOCLBOMF_HEAP, callers);
        CHECK(WriteAt(lockBytes, 0, Counting(100)) == S_OK);
        CHECK(lockBytes->SetSize({}) == S_OK);
        CHECK(calls.flags == std::vector<DWORD>{0, 0});
    }
    const auto lockBytes = LockBytes(nullptr, 0, ZOCLBOMF_HEAP);
    const HeapCalls calls{nullptr};
    CHECK(WriteAt(lockBytes, 0, Counting(100)) == S_OK);
    CHECK(calls.flags == std::vector<DWORD>{HEAP_NO_SERIALIZE});
}

TEST_CASE("the contents go to a file, which a failure does not leave behind")
{
    const TempDirectory directory;
    const auto lockBytes = LockBytes(nullptr, 0, ZOCLBOMF_MALLOC);
    REQUIRE(WriteAt(lockBytes, 0, {'a', 'b', 'c'}) == S_OK);
    const auto writer = Query<IWriteToFile>(lockBytes, IID_IWriteToFile);
    const std::string path = directory / "contents";
    const std::wstring widePath{path.begin(), path.end()};

    CHECK(writer->WriteToFile(widePath.c_str(), CREATE_NEW, 0) == S_OK);
    CHECK(writer->WriteToFile(widePath.c_str(), CREATE_NEW, 0) == HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
    CHECK(writer->WriteToFile(L"", CREATE_NEW, 0) == E_INVALIDARG);
    char text[8]{};
    DWORD read = 0;
    const FileHandle file{CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    ReadFile(file, text, sizeof(text), &read, nullptr);
    CHECK(std::string{text, read} == "abc");
}

// WriteFile as the lock bytes call it, failing as a full disk does.
static BOOL WINAPI FailingWriteFile(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED)
{
    if (written)
        *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

TEST_CASE("empty contents make an empty file, and a failed write removes only a file that the call made")
{
    const TempDirectory directory;
    const auto wide = [&](const char* name) {
        const std::string path = directory / name;
        return std::wstring{path.begin(), path.end()};
    };
    const auto exists = [](const std::wstring& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    };

    const auto empty = Query<IWriteToFile>(LockBytes(nullptr, 0, ZOCLBOMF_MALLOC), IID_IWriteToFile);
    const std::wstring emptyPath = wide("empty");
    CHECK(empty->WriteToFile(emptyPath.c_str(), CREATE_NEW, 0) == S_OK);
    CHECK(exists(emptyPath));

    const auto lockBytes = LockBytes(nullptr, 0, ZOCLBOMF_HEAP);
    REQUIRE(WriteAt(lockBytes, 0, {'x'}) == S_OK);
    const auto writer = Query<IWriteToFile>(lockBytes, IID_IWriteToFile);
    const ImportPatch patch{kDostal, "WriteFile", FailingWriteFile};
    const std::wstring made = wide("made");
    CHECK(writer->WriteToFile(made.c_str(), CREATE_NEW, 0) == HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    CHECK_FALSE(exists(made));
    CHECK(writer->WriteToFile(emptyPath.c_str(), OPEN_EXISTING, 0) == HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    CHECK(exists(emptyPath));
}
