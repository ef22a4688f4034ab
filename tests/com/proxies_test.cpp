#include "fixtures.h"

#include <com/proxies/fixed_buffer_stream.h>
#include <dostal/collections.h>
#include <tests/support/thread.h>

#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <optional>

namespace {

constexpr IID kProxiedIids[] = {IID_IZoEnumGUID, IID_ICollGUID, IID_ISeqGUID, IID_ICollUnknown, IID_ISeqUnknown};

// Lets COM marshal the collections in the calling apartment without the registry, and make EnumGUID for clones.
class ProxiesOffered {
public:
    ProxiesOffered()
    {
        for (const IID& iid : kProxiedIids) {
            offered.emplace_back(iid);
            REQUIRE(CoRegisterPSClsid(iid, iid) == S_OK);
        }
        offered.emplace_back(CLSID_EnumGUID);
    }

private:
    std::list<OfferedClass> offered;
};

std::vector<GUID> Guids(std::initializer_list<ULONG> numbers)
{
    std::vector<GUID> guids;
    for (const ULONG number : numbers)
        guids.push_back({number});
    return guids;
}

std::vector<ULONG> Numbers(const GUID* guids, ULONG count)
{
    std::vector<ULONG> numbers;
    for (ULONG i = 0; i < count; ++i)
        numbers.push_back(guids[i].Data1);
    return numbers;
}

ComPtr<ISeqGUID> Sequence(std::initializer_list<ULONG> numbers)
{
    const auto guids = Guids(numbers);
    ComPtr<IZoEnumGUID> enumerator;
    REQUIRE(CreateEnumGUID(guids.data(), guids.size(), enumerator.Put()) == S_OK);
    return Query<ISeqGUID>(enumerator, IID_ISeqGUID);
}

// A channel that hands each request straight to a stub, and lets the test spoil what goes back and forth.
struct Loopback : Fake<IRpcChannelBuffer> {
    Loopback() : Fake{IID_IRpcChannelBuffer} {}
    ~Loopback() { CHECK(buffers == 0); }

    HRESULT WINAPI GetBuffer(RPCOLEMESSAGE* message, REFIID) override
    {
        if (invoking && refuseReply)
            return E_OUTOFMEMORY;
        if (invoking) {
            ++replies;
            if (!replied)
                Free(*message); // the reply takes the request's place
            replied = true;
        }
        message->Buffer = CoTaskMemAlloc(std::max<ULONG>(message->cbBuffer, 1));
        ++buffers;
        return S_OK;
    }

    HRESULT WINAPI SendReceive(RPCOLEMESSAGE* message, ULONG* status) override
    {
        *status = 0;
        ++requests;
        if (spoilRequest)
            spoilRequest(*message);
        invoking = true;
        replied = false;
        const HRESULT result = stub->Invoke(message, this);
        invoking = false;
        invokeResult = result;
        if (FAILED(result) || !replied) {
            if (!replied)
                Free(*message);
            return FAILED(result) ? result : RPC_E_INVALID_DATAPACKET;
        }
        if (spoilReply)
            spoilReply(*message);
        return S_OK;
    }

    HRESULT WINAPI FreeBuffer(RPCOLEMESSAGE* message) override
    {
        Free(*message);
        return S_OK;
    }

    HRESULT WINAPI GetDestCtx(DWORD* context, void** reserved) override
    {
        *context = MSHCTX_INPROC;
        *reserved = nullptr;
        return S_OK;
    }

    HRESULT WINAPI IsConnected() override { return S_OK; }

    void Free(RPCOLEMESSAGE& message)
    {
        CoTaskMemFree(std::exchange(message.Buffer, nullptr));
        --buffers;
    }

    ComPtr<IRpcStubBuffer> stub;
    std::function<void(RPCOLEMESSAGE&)> spoilRequest, spoilReply;
    int buffers = 0, requests = 0, replies = 0;
    bool invoking = false, replied = false, refuseReply = false;
    HRESULT invokeResult = S_OK;
};

// A proxy and a stub of one interface, joined by a loopback channel, over a server object.
template <class Interface>
struct Joined {
    Joined(REFIID iid, IUnknown* server)
    {
        ComPtr<IPSFactoryBuffer> factory;
        REQUIRE(DOSTAL_ENTRY(DllGetClassObject)(iid, IID_IPSFactoryBuffer, factory.PutVoid()) == S_OK);
        REQUIRE(factory->CreateStub(iid, server, channel.stub.Put()) == S_OK);
        REQUIRE(factory->CreateProxy(&manager, iid, proxy.Put(), face.PutVoid()) == S_OK);
        REQUIRE(proxy->Connect(&channel) == S_OK);
    }
    ~Joined()
    {
        face.Reset();
        proxy->Disconnect();
        proxy.Reset();
        channel.stub->Disconnect();
        channel.stub.Reset();
        CHECK(manager.references == 0);
    }

    Loopback channel;
    Fake<> manager;
    ComPtr<IRpcProxyBuffer> proxy;
    ComPtr<Interface> face;
};

// Cuts a message to a size.
auto CutTo(ULONG size)
{
    return [=](RPCOLEMESSAGE& message) { message.cbBuffer = std::min(message.cbBuffer, size); };
}

// Writes a number into a message.
auto Overwrite(ULONG offset, ULONG value)
{
    return [=](RPCOLEMESSAGE& message) { std::memcpy(static_cast<BYTE*>(message.Buffer) + offset, &value, 4); };
}

// An enumerator that is not a sequence, so that its clone travels as an object.
struct PlainEnumerator final : IZoEnumGUID {
    explicit PlainEnumerator(ComPtr<IZoEnumGUID> inner) : inner{std::move(inner)} {}

    HRESULT WINAPI QueryInterface(REFIID iid, void** result) override
    {
        *result = iid == IID_IUnknown || iid == IID_IZoEnumGUID ? this : nullptr;
        return *result ? (AddRef(), S_OK) : E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return InterlockedIncrement(&references); }
    ULONG WINAPI Release() override
    {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT WINAPI Next(ULONG count, GUID* items, ULONG* fetched) override
    {
        return inner->Next(count, items, fetched);
    }
    HRESULT WINAPI Skip(ULONG count) override { return inner->Skip(count); }
    HRESULT WINAPI Reset() override { return inner->Reset(); }
    HRESULT WINAPI Clone(IZoEnumGUID** clone) override
    {
        ComPtr<IZoEnumGUID> copy;
        const HRESULT result = inner->Clone(copy.Put());
        *clone = SUCCEEDED(result) ? new PlainEnumerator{std::move(copy)} : nullptr;
        return result;
    }

    ComPtr<IZoEnumGUID> inner;
    LONG references = 1;
};

// A multithreaded apartment that offers the proxies, makes the server's objects, and keeps them until it ends.
class ServerApartment {
public:
    ServerApartment(std::function<void()> setUp, std::function<void()> tearDown)
        : thread{[this, setUp = std::move(setUp), tearDown = std::move(tearDown)] {
              CoInitializeEx(nullptr, COINIT_MULTITHREADED);
              {
                  const ProxiesOffered offered;
                  setUp();
                  SetEvent(ready);
                  WaitForSingleObject(done, INFINITE);
                  tearDown();
              }
              CoUninitialize();
          }}
    {
        WaitForSingleObject(ready, INFINITE);
    }
    ~ServerApartment() { SetEvent(done); }

private:
    KernelHandle ready{CreateEventA(nullptr, TRUE, FALSE, nullptr)}, done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    Thread thread;
};

void DispatchMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}

// Runs the other process of these tests to its end, or for a minute at most, while this thread dispatches its
// messages, and gives its exit code.
DWORD RunPeer(std::string commandLine)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::strcpy(std::strrchr(path, '\\') + 1, "com_peer.exe");
    STARTUPINFOA startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION process{};
    REQUIRE(CreateProcessA(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    const KernelHandle peer{process.hProcess}, thread{process.hThread};
    const DWORD start = GetTickCount();
    HANDLE handle = peer;
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, 1'000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        if (GetTickCount() - start > 60'000) {
            TerminateProcess(peer, 0xFFFF);
            WaitForSingleObject(peer, INFINITE);
        }
        DispatchMessages();
    }
    DWORD failures = 0xFFFF;
    GetExitCodeProcess(peer, &failures);
    return failures;
}

// An enumerator that claims to have fetched more than it was asked for.
struct BoastingEnumerator final : Fake<IZoEnumGUID> {
    BoastingEnumerator() : Fake{IID_IZoEnumGUID} {}

    HRESULT WINAPI Next(ULONG count, GUID* items, ULONG* fetched) override
    {
        std::fill_n(items, count, GUID{7});
        *fetched = count + 100;
        return S_OK;
    }
    HRESULT WINAPI Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT WINAPI Reset() override { return E_NOTIMPL; }
    HRESULT WINAPI Clone(IZoEnumGUID**) override { return E_NOTIMPL; }
};

// The marshalled data of an object as hexadecimal text, for a command line.
std::string MarshalledText(REFIID iid, IUnknown* object)
{
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    CoMarshalInterface(stream, iid, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL);
    HGLOBAL memory;
    GetHGlobalFromStream(stream, &memory);
    ULARGE_INTEGER size;
    stream->Seek({}, STREAM_SEEK_CUR, &size);
    std::string hex;
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(memory));
    for (ULONG i = 0; i < size.QuadPart; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof(digits), "%02X", bytes[i]);
        hex += digits;
    }
    GlobalUnlock(memory);
    return hex;
}

} // namespace

TEST_CASE("the GUID family travels through the proxies, and a clone comes back by value")
{
    const auto server = Sequence({1, 2, 3, 4, 5});
    const OfferedClass enumGuid{CLSID_EnumGUID};
    Joined<ISeqGUID> sequence{IID_ISeqGUID, server};
    const auto enumerator = Query<IZoEnumGUID>(server, IID_IZoEnumGUID);
    Joined<IZoEnumGUID> remote{IID_IZoEnumGUID, enumerator};

    long count = 0;
    CHECK(sequence.face->Count(&count) == S_OK);
    CHECK(count == 5);
    GUID guids[10];
    ULONG fetched = 0;
    CHECK(remote.face->Next(2, guids, &fetched) == S_OK);
    CHECK(Numbers(guids, fetched) == std::vector<ULONG>{1, 2});
    long position = -1;
    CHECK(sequence.face->GetPosition(&position) == S_OK);
    CHECK(position == 2);

    ComPtr<IZoEnumGUID> clone;
    CHECK(remote.face->Clone(clone.Put()) == S_OK);
    CHECK(clone->Next(1, guids, nullptr) == S_OK);
    CHECK(guids[0].Data1 == 3);
    CHECK(Query<ISeqGUID>(clone, IID_ISeqGUID)->GetPosition(&position) == S_OK);
    CHECK(position == 3);
    CHECK(server->GetPosition(&position) == S_OK);
    CHECK(position == 2);

    CHECK(remote.face->Next(10, guids, &fetched) == S_FALSE);
    CHECK(Numbers(guids, fetched) == std::vector<ULONG>{3, 4, 5});
    CHECK(remote.face->Reset() == S_OK);
    CHECK(remote.face->Skip(4) == S_OK);
    CHECK(sequence.face->SetPosition(9) == E_INVALIDARG);
    CHECK(sequence.face->SetPosition(1) == S_OK);
    CHECK(sequence.face->RemoveAt(0) == S_OK);
    const auto added = Guids({6, 7});
    CHECK(sequence.face->Add(added.data(), 2) == S_OK);
    CHECK(sequence.face->Add(nullptr, 2) == E_INVALIDARG);
    CHECK(server->Count(&count) == S_OK);
    CHECK(count == 6);

    // Callers rely on these two never travelling.
    const int requests = sequence.channel.requests;
    CHECK(sequence.face->InsertAt(0, added.data(), 1) == E_NOTIMPL);
    CHECK(sequence.face->SetAt(0, added.data()) == E_NOTIMPL);
    CHECK(sequence.channel.requests == requests);
    CHECK(sequence.face->Empty() == S_OK);
    CHECK(sequence.face->Empty() == S_FALSE);
}

TEST_CASE("a clone of an enumerator that is no sequence travels as an object, in a reply as large as it needs")
{
    const ProxiesOffered offered;
    const auto server = Sequence({1, 2, 3});
    auto* plain = new PlainEnumerator{Query<IZoEnumGUID>(server, IID_IZoEnumGUID)};
    Joined<IZoEnumGUID> remote{IID_IZoEnumGUID, plain};
    plain->Release();
    CHECK(server->SetPosition(1) == S_OK);

    ULONG replySize = 0;
    remote.channel.spoilReply = [&](RPCOLEMESSAGE& message) { replySize = message.cbBuffer; };
    ComPtr<IZoEnumGUID> clone;
    REQUIRE(remote.face->Clone(clone.Put()) == S_OK);
    CHECK(replySize > 8 + 32); // marshalled data does not fit the first area of 32 bytes
    CHECK(remote.channel.replies == 1);
    GUID guid;
    CHECK(clone->Next(1, &guid, nullptr) == S_OK);
    CHECK(guid.Data1 == 2);
}

TEST_CASE("a short or lying reply fails cleanly, clears the results and frees the buffer")
{
    const auto server = Sequence({1, 2, 3});
    const auto enumerator = Query<IZoEnumGUID>(server, IID_IZoEnumGUID);
    Joined<ISeqGUID> sequence{IID_ISeqGUID, server};
    Joined<IZoEnumGUID> remote{IID_IZoEnumGUID, enumerator};

    SUBCASE("a number")
    {
        for (const ULONG size : {0UL, 4UL, 7UL, 8UL, 11UL}) {
            CAPTURE(size);
            sequence.channel.spoilReply = CutTo(size);
            long count = 9;
            CHECK(sequence.face->Count(&count) == RPC_E_CLIENT_CANTUNMARSHAL_DATA);
            CHECK(count == 0);
        }
    }
    SUBCASE("elements")
    {
        const std::pair<std::function<void(RPCOLEMESSAGE&)>, LPCSTR> spoilers[] = {
            {CutTo(8 + 4 + 2 * 16 - 1), "fewer GUIDs than fetched"},
            {Overwrite(8, 3), "more fetched than asked for"},
            {Overwrite(8, 0x10000001), "a count whose size wraps"},
            {CutTo(7), "no header"},
        };
        for (const auto& [spoil, what] : spoilers) {
            CAPTURE(what);
            remote.channel.spoilReply = spoil;
            GUID guids[2]{};
            ULONG fetched = 9;
            CHECK(remote.face->Next(2, guids, &fetched) == RPC_E_CLIENT_CANTUNMARSHAL_DATA);
            CHECK(fetched == 0);
        }
    }
    SUBCASE("a clone")
    {
        const struct {
            std::function<void(RPCOLEMESSAGE&)> spoil;
            HRESULT result;
        } rows[] = {
            {Overwrite(4, E_ACCESSDENIED), E_ACCESSDENIED},
            {Overwrite(8, 4), RPC_E_CLIENT_CANTUNMARSHAL_DATA},
            {Overwrite(8, 0x10000000), RPC_E_CLIENT_CANTUNMARSHAL_DATA},
            {CutTo(12), RPC_E_CLIENT_CANTUNMARSHAL_DATA},
            {Overwrite(0, 2), RPC_E_SERVER_CANTUNMARSHAL_DATA},
        };
        for (const auto& row : rows) {
            remote.channel.spoilReply = row.spoil;
            IZoEnumGUID* clone = reinterpret_cast<IZoEnumGUID*>(1);
            CHECK(remote.face->Clone(&clone) == row.result);
            CHECK(!clone);
        }
    }
}

TEST_CASE("a server that claims more elements than it was asked for sends only those")
{
    BoastingEnumerator server;
    {
        Joined<IZoEnumGUID> remote{IID_IZoEnumGUID, &server};
        GUID guids[2];
        ULONG fetched = 0;
        CHECK(remote.face->Next(2, guids, &fetched) == S_OK);
        CHECK(Numbers(guids, fetched) == std::vector<ULONG>{7, 7});
    }
}

TEST_CASE("a short or lying request is refused before the server is called, and gets no reply")
{
    const auto server = Sequence({1, 2, 3});
    const auto enumerator = Query<IZoEnumGUID>(server, IID_IZoEnumGUID);
    Joined<ISeqGUID> sequence{IID_ISeqGUID, server};
    Joined<IZoEnumGUID> remote{IID_IZoEnumGUID, enumerator};
    const auto guids = Guids({7, 8});
    GUID received[2];
    ULONG fetched;

    const struct {
        std::function<void(RPCOLEMESSAGE&)> spoil;
        std::function<HRESULT()> call;
        HRESULT result;
        LPCSTR what;
    } rows[] = {
        {CutTo(4), [&] { return remote.face->Skip(1); }, RPC_E_SERVER_CANTUNMARSHAL_DATA, "no count"},
        {CutTo(3), [&] { return remote.face->Reset(); }, RPC_E_SERVER_CANTUNMARSHAL_DATA, "no header"},
        {CutTo(4 + 4 + 16), [&] { return sequence.face->Add(guids.data(), 2); }, RPC_E_SERVER_CANTUNMARSHAL_DATA,
         "fewer GUIDs than counted"},
        {Overwrite(4, 0x10000001), [&] { return sequence.face->Add(guids.data(), 2); }, RPC_E_SERVER_CANTUNMARSHAL_DATA,
         "a count whose size wraps"},
        {Overwrite(4, 0x7FFFFFFF), [&] { return remote.face->Next(2, received, &fetched); }, E_OUTOFMEMORY,
         "more elements than memory"},
        {[](RPCOLEMESSAGE& message) { message.iMethod = 12; }, [&] { return sequence.face->Empty(); }, E_UNEXPECTED,
         "a method beyond the interface"},
        {[](RPCOLEMESSAGE& message) { message.iMethod = 2; }, [&] { return sequence.face->Empty(); }, E_UNEXPECTED,
         "Release"},
        {[](RPCOLEMESSAGE& message) { message.iMethod = 6; }, [&] { return sequence.face->Empty(); }, E_NOTIMPL,
         "_NewEnum"},
        {[](RPCOLEMESSAGE& message) { static_cast<BYTE*>(message.Buffer)[0] = 2; },
         [&] {
             ComPtr<IZoEnumGUID> clone;
             return remote.face->Clone(clone.Put());
         },
         E_UNEXPECTED, "a Clone of no known mode"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.what);
        sequence.channel.spoilRequest = remote.channel.spoilRequest = row.spoil;
        sequence.channel.replies = remote.channel.replies = 0;
        CHECK(row.call() == row.result);
        CHECK(sequence.channel.replies + remote.channel.replies == 0);
    }
    sequence.channel.spoilRequest = remote.channel.spoilRequest = {};
    sequence.channel.refuseReply = remote.channel.refuseReply = true;
    CHECK(sequence.face->RemoveAt(0) == E_OUTOFMEMORY);
    CHECK(sequence.face->Empty() == E_OUTOFMEMORY);
    CHECK(remote.face->Skip(2) == E_OUTOFMEMORY);
    long count = 0;
    CHECK(server->Count(&count) == S_OK);
    CHECK(count == 3);
    CHECK(server->GetPosition(&count) == S_OK);
    CHECK(count == 0);
}

TEST_CASE("damaged requests and replies are each served or refused, and free every buffer")
{
    const ProxiesOffered offered;
    const auto server = Sequence({1, 2, 3, 4, 5});
    const auto enumerator = Query<IZoEnumGUID>(server, IID_IZoEnumGUID);
    Joined<ISeqGUID> sequence{IID_ISeqGUID, server};
    Joined<IZoEnumGUID> remote{IID_IZoEnumGUID, enumerator};
    const auto added = Guids({6, 7});

    // Each call checks what it hands out; the count is of calls that succeeded.
    const std::function<bool()> calls[] = {
        [&] {
            GUID guids[2]{};
            ULONG fetched = 9;
            const HRESULT result = remote.face->Next(2, guids, &fetched);
            CHECK((SUCCEEDED(result) ? fetched <= 2 : fetched == 0));
            return SUCCEEDED(result);
        },
        [&] { return SUCCEEDED(remote.face->Skip(1)); },
        [&] { return SUCCEEDED(remote.face->Reset()); },
        [&] {
            IZoEnumGUID* clone = reinterpret_cast<IZoEnumGUID*>(1);
            const HRESULT result = remote.face->Clone(&clone);
            CHECK(SUCCEEDED(result) == (clone != nullptr));
            if (clone)
                clone->Release();
            return SUCCEEDED(result);
        },
        [&] {
            long count = 9;
            const HRESULT result = sequence.face->Count(&count);
            CHECK((SUCCEEDED(result) || count == 0));
            return SUCCEEDED(result);
        },
        [&] { return SUCCEEDED(sequence.face->SetPosition(1)); },
        [&] { return SUCCEEDED(sequence.face->Add(added.data(), 2)); },
        [&] { return SUCCEEDED(sequence.face->RemoveAt(0)); },
    };

    std::minstd_rand random;
    const auto damage = [&](Loopback& channel) {
        return [&](RPCOLEMESSAGE& message) {
            const auto* bytes = static_cast<const BYTE*>(message.Buffer);
            const Bytes damaged = Mutate({bytes, bytes + message.cbBuffer}, random);
            channel.Free(message);
            message.Buffer = CoTaskMemAlloc(std::max<size_t>(damaged.size(), 1));
            ++channel.buffers;
            std::ranges::copy(damaged, static_cast<BYTE*>(message.Buffer));
            message.cbBuffer = damaged.size();
        };
    };
    for (const bool requests : {true, false}) {
        CAPTURE(requests);
        for (Loopback* channel : {&sequence.channel, &remote.channel})
            (requests ? channel->spoilRequest : channel->spoilReply) = damage(*channel);
        int served = 0;
        for (int mutation = 0; mutation < 10'000; ++mutation) {
            CAPTURE(mutation);
            served += calls[mutation % std::size(calls)]();
            if (long count = 0; SUCCEEDED(server->Count(&count)) && count > 50)
                server->Empty();
        }
        CHECK((served > 1000 && served < 9000));
        for (Loopback* channel : {&sequence.channel, &remote.channel})
            channel->spoilRequest = channel->spoilReply = {};
    }
}

TEST_CASE("objects added through the proxy reach the server, and a failure leaks no reference")
{
    ComPtr<IEnumUnknown> enumerator;
    REQUIRE(CreateEnumUnknown(nullptr, 0, enumerator.Put()) == S_OK);
    const auto server = Query<ISeqUnknown>(enumerator, IID_ISeqUnknown);
    Fake<> objects[3];
    IUnknown* items[] = {&objects[0], &objects[1], &objects[2]};
    {
        Joined<ISeqUnknown> sequence{IID_ISeqUnknown, server};
        CHECK(sequence.face->Add(items, 3) == S_OK);
        long count = 0;
        CHECK(server->Count(&count) == S_OK);
        CHECK(count == 3);
        IUnknown* first = nullptr;
        CHECK(enumerator->Next(1, &first, nullptr) == S_OK);
        CHECK(first == &objects[0]);
        first->Release();
        CHECK(sequence.face->Empty() == S_OK);

        const struct {
            std::function<void(RPCOLEMESSAGE&)> spoilRequest, spoilReply;
            HRESULT result;
            LPCSTR what;
        } rows[] = {
            {Overwrite(4, 300), {}, RPC_E_SERVER_CANTUNMARSHAL_DATA, "more objects than bytes"},
            {Overwrite(4, 2), {}, RPC_E_SERVER_CANTUNMARSHAL_DATA, "fewer objects than sent"},
            {{}, CutTo(11), RPC_E_CLIENT_CANTUNMARSHAL_DATA, "a reply without the outcome"},
            {{}, CutTo(4), RPC_E_CLIENT_CANTUNMARSHAL_DATA, "a reply without a header"},
            {{}, Overwrite(8, E_ACCESSDENIED), E_ACCESSDENIED, "an object that the server could not unmarshal"},
            {{}, Overwrite(4, E_FAIL), E_FAIL, "a failed Add"},
        };
        for (const auto& row : rows) {
            CAPTURE(row.what);
            sequence.channel.spoilRequest = row.spoilRequest;
            sequence.channel.spoilReply = row.spoilReply;
            CHECK(sequence.face->Add(items, 3) == row.result);
            server->Empty();
            for (const Fake<>& object : objects)
                CHECK(object.references == 0);
        }
        sequence.channel.spoilRequest = sequence.channel.spoilReply = {};
        CHECK(sequence.face->Add(nullptr, 1) == E_INVALIDARG);
        IUnknown* withNull[] = {&objects[0], nullptr};
        CHECK(FAILED(sequence.face->Add(withNull, 2)));
    }
    CoDisconnectObject(&objects[0], 0);
    CoDisconnectObject(&objects[1], 0);
    CoDisconnectObject(&objects[2], 0);
    for (const Fake<>& object : objects)
        CHECK(object.references == 0);
}

TEST_CASE("proxies and stubs connect once, and a proxy without a channel sends nothing")
{
    const auto server = Sequence({1});
    ComPtr<IPSFactoryBuffer> factory;
    REQUIRE(DOSTAL_ENTRY(DllGetClassObject)(IID_ISeqGUID, IID_IPSFactoryBuffer, factory.PutVoid()) == S_OK);
    ComPtr<IRpcStubBuffer> stub;
    REQUIRE(factory->CreateStub(IID_ICollGUID, server, stub.Put()) == S_OK);
    CHECK(stub->CountRefs() == 1);
    const auto other = Sequence({2});
    CHECK(stub->Connect(other) == E_UNEXPECTED);
    stub->Disconnect();
    CHECK(stub->CountRefs() == 0);
    CHECK(stub->Connect(other) == S_OK);
    const ComPtr<IRpcStubBuffer> supported{stub->IsIIDSupported(IID_ISeqGUID)};
    CHECK(supported.Get() == stub.Get());
    CHECK(!stub->IsIIDSupported(IID_ICollGUID)); // callers rely on only the sequence being named
    void* debug = &debug;
    CHECK(stub->DebugServerQueryInterface(&debug) == E_NOTIMPL);
    CHECK(debug == &debug);
    stub->Disconnect();

    // A stub is made for the interface asked for.
    ComPtr<IUnknown> object;
    const auto classFactory = Query<IClassFactory>(factory, IID_IClassFactory);
    CHECK(classFactory->CreateInstance(nullptr, IID_IStream, object.PutVoid()) == E_NOINTERFACE);
    CHECK(classFactory->CreateInstance(nullptr, IID_IRpcStubBuffer, object.PutVoid()) == S_OK);

    Fake<> manager;
    ComPtr<IRpcProxyBuffer> proxy;
    ComPtr<ISeqGUID> face;
    REQUIRE(factory->CreateProxy(&manager, IID_ICollGUID, proxy.Put(), face.PutVoid()) == S_OK);
    long count = 9;
    CHECK(face->Count(&count) == RPC_E_DISCONNECTED);
    CHECK(count == 0);
    Loopback channel;
    CHECK(proxy->Connect(&channel) == S_OK);
    CHECK(proxy->Connect(&channel) == E_UNEXPECTED);
    proxy->Disconnect();
    CHECK(channel.references == 0);
    CHECK(Query<IUnknown>(proxy, IID_IUnknown).Get() == proxy.Get());
}

TEST_CASE("collections and enumerators are called through the proxies from another apartment")
{
    const ProxiesOffered offered;
    ComPtr<IStream> guidsStream, objectsStream;
    ComPtr<ISeqGUID> server;
    const ServerApartment apartment{[&] {
                                        server = Sequence({1, 2, 3});
                                        ComPtr<IEnumUnknown> objects;
                                        CreateEnumUnknown(nullptr, 0, objects.Put());
                                        CoMarshalInterThreadInterfaceInStream(IID_ISeqGUID, server, guidsStream.Put());
                                        CoMarshalInterThreadInterfaceInStream(IID_ISeqUnknown, objects,
                                                                              objectsStream.Put());
                                    },
                                    [&] { server.Reset(); }};
    {
        ComPtr<ISeqGUID> sequence;
        ComPtr<ISeqUnknown> objects;
        REQUIRE(CoGetInterfaceAndReleaseStream(guidsStream.Detach(), IID_ISeqGUID, sequence.PutVoid()) == S_OK);
        REQUIRE(CoGetInterfaceAndReleaseStream(objectsStream.Detach(), IID_ISeqUnknown, objects.PutVoid()) == S_OK);
        CHECK(sequence.Get() != server.Get());

        long count = 0;
        CHECK(sequence->Count(&count) == S_OK);
        CHECK(count == 3);
        ComPtr<IZoEnumGUID> enumerator;
        REQUIRE(sequence->_NewEnum(enumerator.Put()) == S_OK);
        GUID guids[4];
        ULONG fetched = 0;
        CHECK(enumerator->Next(4, guids, &fetched) == S_FALSE);
        CHECK(Numbers(guids, fetched) == std::vector<ULONG>{1, 2, 3});
        CHECK(enumerator->Reset() == S_OK);
        CHECK(enumerator->Skip(1) == S_OK);
        ComPtr<IZoEnumGUID> clone;
        REQUIRE(enumerator->Clone(clone.Put()) == S_OK);
        CHECK(clone->Next(4, guids, &fetched) == S_FALSE);
        CHECK(Numbers(guids, fetched) == std::vector<ULONG>{2, 3});
        CHECK(sequence->GetPosition(&count) == S_OK);
        CHECK(count == 1);

        Fake<> object;
        IUnknown* items[] = {&object};
        CHECK(objects->Add(items, 1) == S_OK);
        CHECK(objects->Count(&count) == S_OK);
        CHECK(count == 1);
        ComPtr<IEnumUnknown> elements;
        REQUIRE(objects->_NewEnum(elements.Put()) == S_OK);
        ComPtr<IUnknown> element;
        CHECK(elements->Next(1, element.Put(), nullptr) == S_OK);
        CHECK(element.Get() == &object);
        element.Reset();
        CHECK(objects->Empty() == S_OK);
        elements.Reset();
        objects.Reset();
        CoDisconnectObject(&object, 0);
        CHECK(object.references == 0);
    }
}

TEST_CASE("collections and enumerators are called through the proxies from another process")
{

    ComPtr<ISeqGUID> guids;
    ComPtr<ISeqUnknown> objects;
    std::string commandLine;
    const ServerApartment apartment{[&] {
                                        guids = Sequence({1, 2, 3});
                                        ComPtr<IEnumUnknown> enumerator;
                                        CreateEnumUnknown(nullptr, 0, enumerator.Put());
                                        objects = Query<ISeqUnknown>(enumerator, IID_ISeqUnknown);
                                        commandLine = "com_peer " + MarshalledText(IID_ISeqGUID, guids) + ' ' +
                                                      MarshalledText(IID_ISeqUnknown, objects);
                                    },
                                    [&] {
                                        guids.Reset();
                                        objects.Reset();
                                    }};

    CHECK(RunPeer(commandLine) == 0);

    long count = 0;
    CHECK(guids->Count(&count) == S_OK);
    CHECK(count == 3);
    GUID first{};
    CHECK(guids->SetPosition(0) == S_OK);
    CHECK(Query<IZoEnumGUID>(guids, IID_IZoEnumGUID)->Next(1, &first, nullptr) == S_OK);
    CHECK(first.Data1 == 2);
    CHECK(objects->Count(&count) == S_OK);
    CHECK(count == 0);
}

TEST_CASE("another process that offers the marshaler's data with an address of its choosing is refused")
{
    // The other process adds to a collection of this one an object whose marshal data names the marshaler's peer with
    // an address of its choosing; the stub here unmarshals it through the peer, which must refuse it.
    std::optional<OfferedClass> peer;
    ComPtr<ICollUnknown> objects;
    std::string commandLine;
    const ServerApartment apartment{[&] {
                                        peer.emplace(CLSID_FTP);
                                        ComPtr<IEnumUnknown> enumerator;
                                        CreateEnumUnknown(nullptr, 0, enumerator.Put());
                                        objects = Query<ICollUnknown>(enumerator, IID_ICollUnknown);
                                        commandLine = "com_peer forge " + MarshalledText(IID_ICollUnknown, objects);
                                    },
                                    [&] {
                                        objects.Reset();
                                        peer.reset();
                                    }};
    CHECK(RunPeer(commandLine) == 0);
    long count = -1;
    CHECK(objects->Count(&count) == S_OK);
    CHECK(count == 0);
}

TEST_CASE("proxies, stubs and the marshaler's classes keep the library loaded while they live")
{
    const auto canUnload = [] { return DOSTAL_ENTRY(DllCanUnloadNow)() == S_OK; };
    Fake<> outer;
    const struct {
        CLSID clsid;
        IUnknown* outer;
    } rows[] = {{CLSID_FTP, nullptr},   {CLSID_FTM, &outer},         {IID_IZoEnumGUID, nullptr},
                {IID_ISeqGUID, &outer}, {IID_ICollUnknown, nullptr}, {IID_ISeqUnknown, &outer}};
    for (const auto& row : rows) {
        ComPtr<IUnknown> object;
        REQUIRE(FactoryOf(row.clsid)->CreateInstance(row.outer, IID_IUnknown, object.PutVoid()) == S_OK);
        CHECK(!canUnload());
        object.Reset();
        CHECK(canUnload());
    }
}

TEST_CASE("a stream over a fixed range cuts a write at its end as any stream does, or refuses it when asked to")
{
    BYTE range[32];
    const Bytes bytes = Counting(40);
    ULONG written = 9;
    {
        FixedBufferStream stream{range, sizeof(range)};
        CHECK(stream.Write(bytes.data(), 40, &written) == S_OK);
        CHECK(written == 32);
        CHECK(stream.Write(bytes.data(), 1, &written) == STG_E_MEDIUMFULL);
        CHECK(written == 0);
        ULARGE_INTEGER position{};
        CHECK(stream.Seek({.QuadPart = 32}, STREAM_SEEK_SET, &position) == S_OK);
        CHECK(position.QuadPart == 32);
        CHECK(stream.Seek({.QuadPart = 1}, STREAM_SEEK_CUR, &position) == STG_E_MEDIUMFULL);
        CHECK(stream.Seek({.QuadPart = -1}, STREAM_SEEK_SET, &position) == STG_E_MEDIUMFULL);
        CHECK(stream.Seek({.QuadPart = -2}, STREAM_SEEK_END, &position) == S_OK);
        BYTE read[4];
        ULONG count = 0;
        CHECK(stream.Read(read, 4, &count) == S_OK);
        CHECK(Bytes(read, read + count) == Bytes{31, 32});
        CHECK(stream.Read(read, 4, &count) == STG_E_MEDIUMFULL);
        STATSTG status;
        CHECK(stream.Stat(&status, STATFLAG_DEFAULT) == S_OK);
        CHECK(TakeOleString(status.pwcsName) == L"");
        CHECK(status.cbSize.QuadPart == 32);
        CHECK(stream.Stat(&status, 2) == E_INVALIDARG);
    }
    FixedBufferStream strict{range, sizeof(range), FixedBufferStream::Overflow::Refused};
    CHECK(strict.Write(bytes.data(), 33, &written) == STG_E_MEDIUMFULL);
    CHECK(written == 0);
    CHECK(strict.Write(bytes.data(), 32, &written) == S_OK);
}
