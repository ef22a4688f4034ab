/*
 * Tests the pair of classes that carry an interface pointer between apartments of one process: FTM
 * writes the raw pointer to a stream, and FTP turns it back into an interface. Marshalling takes a
 * reference on the object, and that reference belongs to the data until it is unmarshalled or
 * released. The cases follow it through the public counter in Fake, whose destructor also checks
 * for zero. Ftm needs an outer object and an inner unknown that outlive the marshaler, so the
 * cases declare them first.
 */
#include "fixtures.h"

#include <dostal/lock_bytes.h>

namespace {

// The marshaler of the class FTM, aggregated into `outer`.
ComPtr<IMarshal> Ftm(IUnknown* outer, ComPtr<IUnknown>& inner)
{
    // The caller keeps `inner` because the IMarshal pointer counts its references on `outer`, and
    // so does not by itself keep the aggregated marshaler alive.
    REQUIRE(FactoryOf(CLSID_FTM)->CreateInstance(outer, IID_IUnknown, inner.PutVoid()) == S_OK);
    return Query<IMarshal>(inner, IID_IMarshal);
}

ComPtr<IMarshal> Ftp() { return Create<IMarshal>(CLSID_FTP, IID_IMarshal); }

ComPtr<IStream> MemoryStream()
{
    ComPtr<IStream> stream;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()) == S_OK);
    return stream;
}

// Marshalling and reading share one stream position, so the data has to be rewound to before it is
// read.
void Rewind(IStream* stream) { REQUIRE(stream->Seek({}, STREAM_SEEK_SET, nullptr) == S_OK); }

} // namespace

TEST_CASE("CreateFTM gives the system's marshaler, aggregated")
{
    Fake<> outer;
    CHECK(CreateFTM(&outer, nullptr) == E_POINTER);
    ComPtr<IUnknown> marshaler;
    REQUIRE(CreateFTM(&outer, marshaler.Put()) == S_OK);
    CHECK(Query<IMarshal>(marshaler, IID_IMarshal));
}

TEST_CASE("FTM exists only aggregated, as an inner unknown")
{
    const auto factory = FactoryOf(CLSID_FTM);
    Fake<> outer;
    ComPtr<IUnknown> object;
    // Both refusals follow from aggregation: without an outer object there is nothing to aggregate
    // into, and with one, COM allows only IUnknown to be asked for.
    CHECK(factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()) == E_POINTER);
    CHECK(factory->CreateInstance(&outer, IID_IMarshal, object.PutVoid()) == CLASS_E_NOAGGREGATION);
    using CreateInstance = HRESULT(WINAPI*)(IClassFactory*, IUnknown*, const IID*, void**);
    // CreateInstance takes its IID by reference, which cannot be NULL in C++. The function is
    // therefore taken from slot 3, after the three of IUnknown, and called through a type that has
    // a pointer there.
    const auto create = (*reinterpret_cast<CreateInstance**>(factory.Get()))[3];
    CHECK(create(factory, &outer, nullptr, object.PutVoid()) == E_INVALIDARG);
    CHECK(FactoryOf(CLSID_FTP)->CreateInstance(&outer, IID_IUnknown, object.PutVoid()) == CLASS_E_NOAGGREGATION);

    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);
    CHECK(outer.references == 1); // the marshal interface counts on the outer object
    ComPtr<IUnknown> refused;
    CHECK(refused.Query(inner, IID_IStream) == E_NOINTERFACE);
}

TEST_CASE("within a process the pointer travels, and elsewhere or to a table the standard marshaler takes over")
{
    Fake<> outer, object;
    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);
    ComPtr<IMarshal> standard;
    // The system's own marshaler supplies the class and size to compare with, so that neither is
    // written down here.
    REQUIRE(CoGetStandardMarshal(IID_IUnknown, &object, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL,
                                 standard.Put()) == S_OK);
    CLSID standardClass;
    REQUIRE(standard->GetUnmarshalClass(IID_IUnknown, &object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL,
                                        &standardClass) == S_OK);
    DWORD standardSize = 0;
    REQUIRE(standard->GetMarshalSizeMax(IID_IUnknown, &object, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL,
                                        &standardSize) == S_OK);
    // Released before the checks, so that the final count of zero on `object` concerns the tested
    // marshaler alone.
    standard.Reset();

    // Only a normal marshal within the process is raw. Table marshalling goes to the standard
    // marshaler even in-process, since its data may be unmarshalled many times while the raw
    // pointer carries a single reference.
    const struct {
        DWORD destination, flags;
        bool raw;
    } rows[] = {
        {MSHCTX_INPROC, MSHLFLAGS_NORMAL, true},
        {MSHCTX_INPROC, MSHLFLAGS_TABLESTRONG, false},
        {MSHCTX_INPROC, MSHLFLAGS_TABLEWEAK, false},
        {MSHCTX_LOCAL, MSHLFLAGS_NORMAL, false},
        {MSHCTX_DIFFERENTMACHINE, MSHLFLAGS_NORMAL, false},
    };
    for (const auto& row : rows) {
        CAPTURE(row.destination);
        CAPTURE(row.flags);
        CLSID clsid{};
        CHECK(marshal->GetUnmarshalClass(IID_IUnknown, &object, row.destination, nullptr, row.flags, &clsid) == S_OK);
        CHECK(clsid == (row.raw ? CLSID_FTP : standardClass));
        DWORD size = 0;
        CHECK(marshal->GetMarshalSizeMax(IID_IUnknown, &object, row.destination, nullptr, row.flags, &size) == S_OK);
        // The raw data is one 32-bit pointer, hence 4 bytes. The standard size was asked for
        // another machine, so it is compared for that destination only.
        if (row.raw)
            CHECK(size == 4);
        else if (row.destination == MSHCTX_DIFFERENTMACHINE)
            CHECK(size == standardSize);
    }
    CHECK(marshal->GetUnmarshalClass(IID_IUnknown, &object, MSHCTX_INPROC, nullptr, 0, nullptr) == E_POINTER);
    CHECK(marshal->GetMarshalSizeMax(IID_IUnknown, &object, MSHCTX_INPROC, nullptr, 0, nullptr) == E_POINTER);
    CHECK(object.references == 0);
}

TEST_CASE("the raw pointer carries one reference, which unmarshalling or releasing the data gives up")
{
    Fake<> outer;
    TestStream object;
    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);
    const auto stream = MemoryStream();

    CHECK(marshal->MarshalInterface(stream, IID_IStream, &object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL) == S_OK);
    CHECK(object.references == 1);
    Rewind(stream);
    ComPtr<IStream> unmarshalled;
    CHECK(Ftp()->UnmarshalInterface(stream, IID_IStream, unmarshalled.PutVoid()) == S_OK);
    CHECK(unmarshalled.Get() == &object);
    // Still 1: the reference in the data has moved to `unmarshalled`, and resetting that brings
    // the count to 0.
    CHECK(object.references == 1);
    unmarshalled.Reset();

    const auto peer = Ftp();
    // Either class can give up unused data. The rewind before marshalling reuses the start of the
    // stream, and the one after it goes back to what was just written.
    for (IMarshal* releaser : {marshal.Get(), peer.Get()}) {
        Rewind(stream);
        CHECK(marshal->MarshalInterface(stream, IID_IStream, &object, MSHCTX_INPROC, nullptr, 0) == S_OK);
        Rewind(stream);
        CHECK(releaser->ReleaseMarshalData(stream) == S_OK);
        CHECK(object.references == 0);
    }

    // The object answers only IStream and IUnknown, so there is no IStorage pointer to write.
    CHECK(marshal->MarshalInterface(stream, IID_IStorage, &object, MSHCTX_INPROC, nullptr, 0) == E_NOINTERFACE);
    CHECK(marshal->MarshalInterface(stream, IID_IUnknown, nullptr, MSHCTX_INPROC, nullptr, 0) == E_INVALIDARG);
    CHECK(marshal->MarshalInterface(nullptr, IID_IUnknown, &object, MSHCTX_INPROC, nullptr, 0) == E_POINTER);
    CHECK(marshal->DisconnectObject(0) == S_OK);
}

TEST_CASE("marshal data that is short, NULL or cannot be written gives nothing and keeps no reference")
{
    Fake<> outer, object;
    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);

    TestStream full;
    // Room for one byte less than the pointer needs. The stream reports S_OK with a count of 3, so
    // the marshaler must look at the count, and must take back the reference it had added.
    full.limit = 3;
    CHECK(marshal->MarshalInterface(&full, IID_IUnknown, &object, MSHCTX_INPROC, nullptr, 0) == STG_E_MEDIUMFULL);
    CHECK(object.references == 0);

    // Half a pointer, a whole NULL pointer, and no data.
    for (const Bytes& data : {Bytes{1, 2}, Bytes(4, 0), Bytes{}}) {
        CAPTURE(data.size());
        TestStream stream{data};
        // Starts out non-NULL, so that the check after the call proves the failure cleared it.
        IUnknown* result = &object;
        CHECK(Ftp()->UnmarshalInterface(&stream, IID_IUnknown, reinterpret_cast<void**>(&result)) == E_FAIL);
        CHECK(!result);
        // The failed read may have moved the position, and each attempt has to see the same data.
        stream.position = 0;
        CHECK(Ftp()->ReleaseMarshalData(&stream) == E_FAIL);
        stream.position = 0;
        CHECK(marshal->ReleaseMarshalData(&stream) == E_FAIL);
    }
}

TEST_CASE("each class leaves the other's work undone")
{
    Fake<> outer;
    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);
    const auto peer = Ftp();
    const auto stream = MemoryStream();
    CLSID clsid;
    DWORD size;
    void* result;
    // There are as many texts as calls that answer E_NOTIMPL. DisconnectObject has nothing to do
    // and simply succeeds.
    const ExpectAssertions expected{"0", "0", "0", "0"};
    CHECK(marshal->UnmarshalInterface(stream, IID_IUnknown, &result) == E_NOTIMPL);
    CHECK(peer->GetUnmarshalClass(IID_IUnknown, &outer, MSHCTX_INPROC, nullptr, 0, &clsid) == E_NOTIMPL);
    CHECK(peer->GetMarshalSizeMax(IID_IUnknown, &outer, MSHCTX_INPROC, nullptr, 0, &size) == E_NOTIMPL);
    CHECK(peer->MarshalInterface(stream, IID_IUnknown, &outer, MSHCTX_INPROC, nullptr, 0) == E_NOTIMPL);
    CHECK(peer->DisconnectObject(0) == S_OK);
}

TEST_CASE("the peer reads back only pointers that this process's marshaler wrote, and each copy once")
{
    Fake<> outer, object;
    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);
    const auto peer = Ftp();

    // Four bytes of anybody's choosing: an address where nothing lives, and a live object that was never marshalled.
    for (const Bytes& forged : {Join(0x41414140u), Join(static_cast<IUnknown*>(&object))}) {
        CAPTURE(forged[0]);
        TestStream stream{forged};
        IUnknown* result = &object;
        CHECK(peer->UnmarshalInterface(&stream, IID_IUnknown, reinterpret_cast<void**>(&result)) == E_FAIL);
        CHECK(!result);
        for (IMarshal* releaser : {marshal.Get(), peer.Get()}) {
            stream.position = 0;
            CHECK(releaser->ReleaseMarshalData(&stream) == E_FAIL);
        }
        CHECK(object.references == 0);
    }

    // Two copies of one object's data are two references, and each is given up once.
    const auto stream = MemoryStream();
    // Writes the copies one behind the other, so the two reads below need no rewind between them.
    for (int copy = 0; copy < 2; ++copy)
        REQUIRE(marshal->MarshalInterface(stream, IID_IUnknown, &object, MSHCTX_INPROC, nullptr, 0) == S_OK);
    CHECK(object.references == 2);
    Rewind(stream);
    ComPtr<IUnknown> first;
    CHECK(peer->UnmarshalInterface(stream, IID_IUnknown, first.PutVoid()) == S_OK);
    CHECK(peer->ReleaseMarshalData(stream) == S_OK);
    // One reference went to `first` and the other was released with the second copy.
    CHECK(object.references == 1);
    // The same bytes are read again. The object is alive and `first` holds it, but both copies
    // have been used up, so the data is refused and the count stays at 1.
    Rewind(stream);
    ComPtr<IUnknown> again;
    CHECK(peer->UnmarshalInterface(stream, IID_IUnknown, again.PutVoid()) == E_FAIL);
    CHECK(marshal->ReleaseMarshalData(stream) == E_FAIL);
    CHECK((first.Get() == &object && !again && object.references == 1));
}

TEST_CASE("the data of many objects is read back in any order, each copy once")
{
    constexpr int kObjects = 200;
    Fake<> outer;
    // Sized once and not grown, because the marshalled data refers to the addresses of the
    // elements.
    std::vector<Fake<>> objects(kObjects);
    ComPtr<IUnknown> inner;
    const auto marshal = Ftm(&outer, inner);
    const auto peer = Ftp();

    // One stream of data for each object, written in order and given up in a scattered one.
    std::vector<ComPtr<IStream>> streams;
    for (Fake<>& object : objects) {
        streams.push_back(MemoryStream());
        for (int copy = 0; copy < 2; ++copy)
            REQUIRE(marshal->MarshalInterface(streams.back(), IID_IUnknown, &object, MSHCTX_INPROC, nullptr, 0) ==
                    S_OK);
        Rewind(streams.back());
    }
    // Every round rewinds and so reads the first copy's place again. Two references were
    // marshalled, so rounds 0 and 1 succeed and leave 1 and then 0; round 2 finds none left and
    // fails.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kObjects; ++i) {
            // 7 and 200 have no common factor, so each index comes up once a round, in the order
            // 0, 7, ... 196, 3, 10.
            const int index = i * 7 % kObjects;
            CAPTURE(index);
            Rewind(streams[index]);
            CHECK(peer->ReleaseMarshalData(streams[index]) == (round < 2 ? S_OK : E_FAIL));
            CHECK(objects[index].references == (round < 1 ? 1 : 0));
        }
    }
}
