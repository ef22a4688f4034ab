/*
 * Exercises data objects built from plain memory or from an HGLOBAL: serving their bytes, matching
 * and enumerating formats, refusing NULL, and settling who frees a block. MoveableBlock makes the
 * blocks that go in; DataOf and TakeBlock copy out and free the ones that come back. The Hello
 * fixture gives a case an object holding "hello" under kFormat, and a request that matches it.
 * Blocks carry no terminator, so the comparisons take the length of the text from GlobalSize.
 */
#include "fixtures.h"

#include <dostal/data_object.h>

namespace {

constexpr CLIPFORMAT kFormat = 0xC123;

FORMATETC Request(CLIPFORMAT format) { return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

HGLOBAL MoveableBlock(std::string_view text)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    text.copy(static_cast<char*>(GlobalLock(block)), text.size());
    GlobalUnlock(block);
    return block;
}

std::string TakeBlock(HGLOBAL block)
{
    // Takes ownership first, so that the block is freed on return, after its bytes have been
    // copied into the string.
    const GlobalBlock owned{block};
    const std::string text{static_cast<char*>(GlobalLock(block)), GlobalSize(block)};
    GlobalUnlock(block);
    return text;
}

std::string DataOf(IDataObject* object, CLIPFORMAT format)
{
    FORMATETC request = Request(format);
    STGMEDIUM medium;
    REQUIRE(object->GetData(&request, &medium) == S_OK);
    // With no pUnkForRelease the receiver owns the block, which is what allows TakeBlock to free
    // it.
    CHECK((medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease));
    return TakeBlock(medium.hGlobal);
}

// Works only for moveable blocks, whose handle can still be looked up after GlobalFree and is then
// reported as invalid.
bool IsFreed(HGLOBAL moveable) { return GlobalFlags(moveable) == GMEM_INVALID_HANDLE; }

struct Hello {
    Hello() { REQUIRE(GetDataObjectFromMemory("hello", 5, object.Put(), kFormat) == S_OK); }

    ComPtr<IDataObject> object;
    FORMATETC request = Request(kFormat);
};

} // namespace

TEST_CASE("initialising tells the first call from the others")
{
    // The answer depends on earlier calls in the process, so a case that runs before this one must
    // not make the call.
    CHECK(InitialiseZoDataObject() == 0);
    CHECK(InitialiseZoDataObject() == 1);
}

TEST_CASE_FIXTURE(Hello, "the one format is served, as often as it is asked for")
{
    CHECK(DataOf(object, kFormat) + DataOf(object, kFormat) == "hellohello");
    // The smaller of data and block decides how much is copied. Three bytes of room take "hel";
    // seven take "hello" and keep their last two dots.
    for (const auto& [before, after] : {std::pair{"...", "hel"}, {".......", "hello.."}}) {
        STGMEDIUM medium{TYMED_HGLOBAL, {.hGlobal = MoveableBlock(before)}};
        CHECK(object->GetDataHere(&request, &medium) == S_OK);
        CHECK(TakeBlock(medium.hGlobal) == after);
    }

    // The request matches, but the medium offered is a stream, so GetDataHere objects to the
    // medium and not to the format.
    STGMEDIUM medium{TYMED_ISTREAM};
    CHECK(object->QueryGetData(&request) == S_OK);
    CHECK(object->GetDataHere(&request, &medium) == DV_E_TYMED);
    CHECK(object->SetData(&request, &medium, FALSE) == E_NOTIMPL);
    CHECK(object->DUnadvise(1) == E_NOTIMPL);
    // Near misses, each differing from the served format in one field: format, aspect, index,
    // medium. The last shows that media are compared as a whole: adding TYMED_ISTREAM spoils the
    // match although TYMED_HGLOBAL is still there.
    for (FORMATETC other : {Request(CF_TEXT),
                            {kFormat, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL},
                            {kFormat, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL},
                            {kFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM}}) {
        CHECK(object->QueryGetData(&other) == S_FALSE);
        CHECK(object->GetData(&other, &medium) == DV_E_FORMATETC);
        // Starts as a copy, so that an untouched output can be told from a cleared one. With
        // lindex -1 the call clears cfFormat to 0; with lindex 0 it fails and kFormat is still
        // there.
        FORMATETC canonical = other;
        CHECK(object->GetCanonicalFormatEtc(&other, &canonical) == (other.lindex ? DATA_S_SAMEFORMATETC : DV_E_LINDEX));
        CHECK(canonical.cfFormat == (other.lindex ? 0 : kFormat));
    }
}

TEST_CASE_FIXTURE(Hello, "the enumerator gives the format once, and its clone starts again")
{
    ComPtr<IEnumFORMATETC> formats, clone;
    CHECK(object->EnumFormatEtc(DATADIR_SET, formats.Put()) == E_NOTIMPL);
    REQUIRE(object->EnumFormatEtc(DATADIR_GET, formats.Put()) == S_OK);
    FORMATETC found[3];
    ULONG fetched;
    // The count may be NULL only when one element is asked for, as in the last line of this case.
    // Neither this refusal nor Skip(0) moves the position, since the next call still finds the
    // format.
    CHECK(formats->Next(3, found, nullptr) == E_INVALIDARG);
    CHECK(formats->Skip(0) == S_OK);
    CHECK((formats->Next(3, found, &fetched) == S_FALSE && fetched == 1));
    CHECK(object->QueryGetData(found) == S_OK);
    CHECK((formats->Next(1, found, &fetched) == S_FALSE && fetched == 0));

    // Cloned while the original stands at its end. The clone can still skip one element, so it
    // does not inherit the position.
    CHECK(formats->Clone(clone.Put()) == S_OK);
    CHECK(clone->Skip(1) == S_OK);
    CHECK(clone->Skip(1) == S_FALSE);
    formats->Reset();
    CHECK(formats->Next(1, found, nullptr) == S_OK);
}

TEST_CASE_FIXTURE(Hello, "NULL arguments are reported and refused")
{
    ComPtr<IEnumFORMATETC> formats;
    object->EnumFormatEtc(DATADIR_GET, formats.Put());
    const ExpectAssertions expected{"lpfe != NULL",  "lpstm != NULL", "lpfeOut != NULL", "ppenum != NULL",
                                    "rgelt != NULL", "pThis != NULL", "pDO != NULL"};
    CHECK(object->QueryGetData(nullptr) == E_POINTER);
    CHECK(object->GetData(&request, nullptr) == E_POINTER);
    CHECK(object->GetCanonicalFormatEtc(&request, nullptr) == E_POINTER);
    CHECK(formats->Clone(nullptr) == E_POINTER);
    CHECK(formats->Next(1, nullptr, nullptr) == E_POINTER);

    // Fetches QueryInterface from the first slot of the object's vtable, because a call through a
    // NULL interface pointer would fault before reaching the function.
    const auto queryInterface = **reinterpret_cast<HRESULT(WINAPI***)(void*, REFIID, void**)>(object.Get());
    void* answer;
    CHECK(queryInterface(nullptr, IID_IUnknown, &answer) == CO_E_RELEASED);

    // Its own address serves as a mark that no result could equal, which shows that the refused
    // call leaves the output alone.
    HGLOBAL drop = &drop;
    CHECK((DataObject_GetHDrop(nullptr, &drop) == E_INVALIDARG && drop == &drop));
    CHECK(DataObject_GetHDrop(object, nullptr) == E_INVALIDARG);
}

TEST_CASE("a caller's block changes hands only when that is asked for and succeeds")
{
    ComPtr<IDataObject> object;
    for (const bool handOver : {false, true}) {
        const HGLOBAL block = MoveableBlock("text");
        // Copying the block takes two allocations and adopting it takes one, so the loop fails
        // each in turn: 0 and 1 successes for a copy, 0 for a handover. The same block is used
        // again afterwards, so a failed handover must not have freed it.
        for (int successes = 0; successes < (handOver ? 1 : 2); ++successes) {
            const FailingComAllocation failing{successes};
            CHECK(GetDataObjectFromHGlobal(block, object.Put(), handOver) == E_OUTOFMEMORY);
        }
        REQUIRE(GetDataObjectFromHGlobal(block, object.Put(), handOver) == S_OK);
        CHECK(DataOf(object, CF_TEXT) == "text");
        object.Reset();
        // Releasing the object frees the block only if it was handed over; otherwise it is still
        // the test's to free. Either way the handle is dead by the last check, which expects
        // E_HANDLE.
        CHECK(IsFreed(block) == handOver);
        if (!handOver)
            GlobalFree(block);
        CHECK(GetDataObjectFromHGlobal(block, object.Put(), handOver) == E_HANDLE);
    }

    // An empty block is refused even with a handover requested, and so stays with its owner here.
    const GlobalBlock empty{GlobalAlloc(GMEM_MOVEABLE, 0)};
    CHECK(GetDataObjectFromHGlobal(empty, object.Put(), TRUE) == E_UNEXPECTED);
    CHECK(!IsFreed(empty));
    CHECK(GetDataObjectFromMemory(nullptr, 10, object.Put(), kFormat) == S_OK);
    CHECK(DataOf(object, kFormat).size() <= 1);
}

TEST_CASE_FIXTURE(Hello, "dropped files come in a block of the caller's own")
{
    HGLOBAL drop;
    // The fixture's object holds kFormat alone, so a request for CF_HDROP finds nothing.
    CHECK(DataObject_GetHDrop(object, &drop) == DV_E_FORMATETC);
    GetDataObjectFromMemory("files", 5, object.Put(), CF_HDROP);
    REQUIRE(DataObject_GetHDrop(object, &drop) == S_OK);
    CHECK(TakeBlock(drop) == "files");

    // A source that lends its block instead of giving it away. The receiver has to copy the bytes
    // and then release the medium, or the check in Fake's destructor finds a reference left.
    struct Lender : Fake<IDataObject> {
        HRESULT WINAPI GetData(FORMATETC*, STGMEDIUM* medium) override
        {
            // Pays for the pointer put in pUnkForRelease, which the receiver releases when it is
            // done with the medium.
            AddRef();
            *medium = {TYMED_HGLOBAL, {.hGlobal = block}, this};
            return S_OK;
        }
        HRESULT WINAPI GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
        HRESULT WINAPI QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
        HRESULT WINAPI GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
        HRESULT WINAPI SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
        HRESULT WINAPI EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
        HRESULT WINAPI DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
        HRESULT WINAPI DUnadvise(DWORD) override { return E_NOTIMPL; }
        HRESULT WINAPI EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

        GlobalBlock block{MoveableBlock("lent")};
    } lender;
    REQUIRE(DataObject_GetHDrop(&lender, &drop) == S_OK);
    // Frees the block that came back. The lender's own block surviving this proves that the two
    // are different.
    CHECK(TakeBlock(drop) == "lent");
    CHECK(!IsFreed(lender.block));
}
