#include "fixtures.h"

#include <dostal/objects.h>
#include <dostal/storage_size.h>
#include <tests/support/temp_directory.h>

#include <olectl.h>

namespace {

constexpr DWORD kCookie = 7;

struct Point : Fake<IConnectionPoint> {
    HRESULT WINAPI GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT WINAPI EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    HRESULT WINAPI Advise(IUnknown* newSink, DWORD* cookie) override
    {
        sink = ComPtr<IUnknown>::Share(newSink);
        *cookie = kCookie;
        return S_OK;
    }
    HRESULT WINAPI Unadvise(DWORD cookie) override
    {
        return cookie == kCookie ? (sink.Reset(), S_OK) : CONNECT_E_NOCONNECTION;
    }

    ComPtr<IUnknown> sink;
};

struct Source : Fake<IConnectionPointContainer> {
    HRESULT WINAPI EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT WINAPI FindConnectionPoint(REFIID iid, IConnectionPoint** found) override
    {
        return point.QueryInterface(iid, reinterpret_cast<void**>(found));
    }

    Point point;
};

constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

void AddStream(IStorage* storage, LPCWSTR name, ULONG size)
{
    ComPtr<IStream> stream;
    REQUIRE(storage->CreateStream(name, kCreate, 0, 0, stream.Put()) == S_OK);
    stream->SetSize({.QuadPart = size});
}

} // namespace

TEST_CASE("any refusal of an interface is E_NOINTERFACE")
{
    Fake object{IID_IStream};
    object.refusal = E_FAIL;
    CHECK(InterfaceIsImplemented(&object, IID_IStream) == S_OK);
    CHECK(InterfaceIsImplemented(&object, IID_IStorage) == E_NOINTERFACE);
}

TEST_CASE("only a counted connection holds the sink, and ending an uncounted one leaves a reference")
{
    for (const bool counted : {true, false}) {
        Fake sink;
        Source source;
        DWORD cookie;
        CHECK(AdviseConnection(&source, IID_IStream, &sink, &cookie, counted) == E_NOINTERFACE);
        CHECK(AdviseConnection(&source, IID_IUnknown, &sink, &cookie, counted) == S_OK);
        CHECK(sink.references == (counted ? 1 : 0));
        CHECK(UnadviseConnection(&source, IID_IUnknown, &sink, cookie + 1, counted) == CONNECT_E_NOCONNECTION);
        CHECK(sink.references == (counted ? 1 : 0));
        CHECK(UnadviseConnection(&source, IID_IUnknown, &sink, cookie, counted) == S_OK);
        CHECK(std::exchange(sink.references, 0) == (counted ? 0 : 1));
    }

    const DebugOutput output;
    const ExpectAssertions expected{"0", "0"};
    CHECK(AdviseConnection(nullptr, IID_IUnknown, nullptr, nullptr, TRUE) == E_POINTER);
    CHECK(UnadviseConnection(nullptr, IID_IUnknown, nullptr, 0, TRUE) == E_POINTER);
    CHECK(output.Contains("UnadviseConnection: source or sink pointers null!\n"));
}

TEST_CASE("a list of property pages grows, even by itself, or stays as it was")
{
    const GUID ids[] = {{1}, {2}};
    CAUUID pages{};
    CHECK(AddPropPageIDs(&pages, ids, 0) == S_FALSE);
    REQUIRE(AddPropPageIDs(&pages, ids, 2) == S_OK);
    while (pages.cElems < 4096)
        REQUIRE(AddPropPages(&pages, &pages) == S_OK);
    CHECK(AddPropPageIDs(&pages, ids, 0x10000000) == E_FAIL);
    CHECK(AddPropPageIDs(&pages, ids, MAXDWORD) == E_FAIL);
    const FailingComAllocation failing;
    CHECK(AddPropPageIDs(&pages, ids, 1) == E_FAIL);

    const TaskBlock<GUID> block{pages.pElems};
    CHECK(pages.cElems == 4096);
    CHECK(std::count(pages.pElems, pages.pElems + pages.cElems, ids[1]) == 2048);
}

TEST_CASE("a storage's size is that of its streams in whole sectors, whatever its file is called")
{
    const TempDirectory directory{{"a.stg"}};
    const std::wstring folder{directory.Path().begin(), directory.Path().end()};
    const std::wstring path = folder + L"\\\x4E2D.stg";
    {
        ComPtr<IStorage> root, inner;
        REQUIRE(StgCreateDocfile(path.c_str(), kCreate, 0, root.Put()) == S_OK);
        REQUIRE(root->CreateStorage(L"inner", kCreate, 0, 0, inner.Put()) == S_OK);
        AddStream(root, L"empty", 0);
        AddStream(root, L"one", 1);
        AddStream(root, L"two", 513);
        AddStream(inner, L"whole", 512);
    }
    WIN32_FILE_ATTRIBUTE_DATA file;
    REQUIRE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file));

    DWORD fileSize, storageSize;
    CHECK(Stg_FileGetSizes(path.c_str(), &fileSize, &storageSize) == S_OK);
    CHECK(fileSize == file.nFileSizeLow);
    CHECK(storageSize == 2048);
    CHECK(Stg_FileGetSizes(path.c_str(), nullptr, nullptr) == S_OK);
    CHECK(FAILED(Stg_FileGetSizes((folder + L"\\a.stg").c_str(), &fileSize, &storageSize)));
    CHECK(fileSize + storageSize == 0);
    DeleteFileW(path.c_str());
}

TEST_CASE("a storage of more than 0x7FFFFFFF bytes has the size -1, and an element of no known kind counts nothing")
{
    struct Streams : Fake<IEnumSTATSTG> {
        HRESULT WINAPI Next(ULONG, STATSTG* element, ULONG*) override
        {
            if (sizes.empty())
                return S_FALSE;
            *element = {.type = type, .cbSize = {.QuadPart = sizes.back()}};
            sizes.pop_back();
            return S_OK;
        }
        HRESULT WINAPI Skip(ULONG) override { return E_NOTIMPL; }
        HRESULT WINAPI Reset() override { return S_OK; }
        HRESULT WINAPI Clone(IEnumSTATSTG**) override { return E_NOTIMPL; }

        std::vector<ULONG> sizes;
        DWORD type = STGTY_STREAM;
    };
    static Streams* listed;

    // A storage of which only EnumElements is ever called.
    constexpr int kEnumElementsSlot = 11;
    void* methods[kEnumElementsSlot + 1] = {};
    methods[kEnumElementsSlot] = As<void*>(+[](IStorage*, DWORD, void*, DWORD, void** result)
                                                WINAPI { return listed->QueryInterface(IID_IEnumSTATSTG, result); });
    void** storage = methods;

    const std::pair<std::vector<ULONG>, LONG> rows[] = {
        {{0x7FFFFE00}, 0x7FFFFE00}, {{0x7FFFFE00, 1}, -1}, {{0xFFFFFFFF, 512}, -1}};
    for (const auto& [sizes, total] : rows) {
        Streams streams;
        streams.sizes = sizes;
        listed = &streams;
        CHECK(Stg_GetSize(reinterpret_cast<IStorage*>(&storage)) == total);
    }

    Streams unknown;
    unknown.sizes = {512};
    unknown.type = STGTY_PROPERTY + 1;
    listed = &unknown;
    const DebugOutput output;
    const ExpectAssertions expected{"0"};
    CHECK(Stg_GetSize(reinterpret_cast<IStorage*>(&storage)) == 0);
    CHECK(output.Contains("Stg_GetSize: Unrecognised STATSTG.type!\n"));
}
