// The frame of the collections' proxies and stubs, and the messages between them.
//
// A request is a header of 4 bytes (mode, 0x01, 0, 0) and the arguments; a reply is the same header, the server's
// HRESULT and the results. Numbers are 32 bits, GUIDs 16 bytes as they lie in memory, and objects standard marshalled
// data. The method number is the slot in the interface. Neither side believes a size that the other sends.
#pragma once

#include "fixed_buffer_stream.h"

#include <brenvik/runtime.h>
#include <com/core/object.h>
#include <dostal/collections.h>

#include <span>

// {005A6F63-0003-0001-0001-00C0DFE64A64}: the proxies answer it with their own identity.
ZO_FAMILY_GUID(IID_IZoInterfaceProxy, 3, 0x01);

inline constexpr ULONG kRequestHeaderSize = 4;
inline constexpr ULONG kReplyResultOffset = kRequestHeaderSize;
inline constexpr ULONG kReplyHeaderSize = kReplyResultOffset + sizeof(HRESULT);
inline constexpr ULONG kGuidSize = sizeof(GUID);

// The mode byte of a message: the usual one, or that of a Clone which brings the elements by value, not as an object.
inline constexpr BYTE kModeInterface = 0;
inline constexpr BYTE kModeByValue = 1;

template <class T>
T Load(const BYTE* place)
{
    T value;
    __builtin_memcpy(&value, place, sizeof(T));
    return value;
}

template <class T>
void Store(BYTE* place, const T& value)
{
    __builtin_memcpy(place, &value, sizeof(T));
}

// Whether `count` elements of `size` bytes, after `fixed` bytes, lie within `available` bytes.
inline bool Holds(ULONG available, ULONG fixed, ULONG count, ULONG size)
{
    return ULONGLONG{fixed} + ULONGLONG{count} * size <= available;
}

// A 32-bit number at an offset of a message's arguments or results, when the message holds it.
inline bool ReadNumber(std::span<const BYTE> bytes, ULONG offset, ULONG& value)
{
    if (!Holds(bytes.size(), offset, 1, sizeof(value)))
        return false;
    value = Load<ULONG>(bytes.data() + offset);
    return true;
}

inline void WriteHeader(BYTE* buffer, BYTE mode)
{
    buffer[0] = mode;
    buffer[1] = 0x01;
    buffer[2] = buffer[3] = 0;
}

// What a reply holds after its header.
struct Reply {
    BYTE mode;
    HRESULT result;
    std::span<const BYTE> results;

    bool Read(ULONG offset, ULONG& value) const { return ReadNumber(results, offset, value); }
};

// The base of every proxy: its own identity is the IRpcProxyBuffer, and the proxied interface belongs to COM's proxy
// manager, the outer object.
template <class Interface>
class InterfaceProxy : public ComObject<FreeThreaded, IRpcProxyBuffer>, public Delegating<Interface> {
public:
    HRESULT WINAPI Connect(IRpcChannelBuffer* given) override
    {
        if (!given)
            return E_POINTER;
        const auto lock = Locked();
        if (channel)
            return E_UNEXPECTED;
        channel = ComPtr<IRpcChannelBuffer>::Share(given);
        return S_OK;
    }

    void WINAPI Disconnect() override
    {
        const auto lock = Locked();
        channel.Reset();
    }

protected:
    InterfaceProxy(IUnknown* outer, LONG* liveObjects, REFIID messageIid, std::span<const IID* const> proxied)
        : ComObject{liveObjects}, Delegating<Interface>{outer}, messageIid{messageIid}, proxied{proxied}
    {}

    ComPtr<IRpcChannelBuffer> Channel()
    {
        const auto lock = Locked();
        return channel ? ComPtr<IRpcChannelBuffer>::Share(channel) : ComPtr<IRpcChannelBuffer>{};
    }

    // Sends a request with `size` bytes of arguments that `write` fills, and hands a well-formed reply to `read`, whose
    // result is the call's. A reply too short for its header is RPC_E_CLIENT_CANTUNMARSHAL_DATA. `arrived` tells
    // whether any reply came.
    template <class Write, class Read>
    HRESULT Call(ULONG method, ULONG size, Write&& write, Read&& read, BYTE mode = kModeInterface,
                 bool* arrived = nullptr)
    {
        const ComPtr<IRpcChannelBuffer> held = Channel();
        if (!held)
            return RPC_E_DISCONNECTED;
        RPCOLEMESSAGE message{};
        message.iMethod = method;
        message.cbBuffer = kRequestHeaderSize + size;
        if (const HRESULT result = held->GetBuffer(&message, messageIid); FAILED(result))
            return result;
        auto* buffer = static_cast<BYTE*>(message.Buffer);
        WriteHeader(buffer, mode);
        if (const HRESULT result = write(buffer + kRequestHeaderSize); FAILED(result)) {
            held->FreeBuffer(&message);
            return result;
        }

        ULONG status = 0;
        if (const HRESULT result = held->SendReceive(&message, &status); FAILED(result))
            return result;
        if (arrived)
            *arrived = true;
        const auto* reply = static_cast<const BYTE*>(message.Buffer);
        HRESULT result = RPC_E_CLIENT_CANTUNMARSHAL_DATA;
        if (message.cbBuffer >= kReplyHeaderSize) {
            result = read(Reply{reply[0],
                                Load<HRESULT>(reply + kReplyResultOffset),
                                {reply + kReplyHeaderSize, message.cbBuffer - kReplyHeaderSize}});
        }
        held->FreeBuffer(&message);
        return result;
    }

    // Calls with no arguments or one number, whose reply carries only the server's result.
    HRESULT CallPlain(ULONG method)
    {
        return Call(
            method, 0, [](BYTE*) { return S_OK; }, [](const Reply& reply) { return reply.result; });
    }

    HRESULT CallWith(ULONG method, ULONG argument)
    {
        return Call(
            method, sizeof(argument),
            [&](BYTE* arguments) {
                Store(arguments, argument);
                return S_OK;
            },
            [](const Reply& reply) { return reply.result; });
    }

    // A call that gives back one number.
    HRESULT CallFor(ULONG method, long* value)
    {
        if (!value)
            return E_POINTER;
        *value = 0;
        return Call(
            method, 0, [](BYTE*) { return S_OK; },
            [&](const Reply& reply) {
                ULONG answer;
                if (SUCCEEDED(reply.result) && !reply.Read(0, answer))
                    return RPC_E_CLIENT_CANTUNMARSHAL_DATA;
                if (SUCCEEDED(reply.result))
                    *value = answer;
                return reply.result;
            });
    }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IRpcProxyBuffer || iid == IID_IZoInterfaceProxy)
            return Face<IRpcProxyBuffer>();
        for (const IID* candidate : proxied) {
            if (*candidate == iid)
                return this->template LentFace<Interface>();
        }
        return nullptr;
    }

    const IID& messageIid;
    std::span<const IID* const> proxied;
    ComPtr<IRpcChannelBuffer> channel;
};

// What a stub handler reads from a request, never beyond its end.
struct Request {
    BYTE mode;
    std::span<const BYTE> arguments;

    bool Read(ULONG offset, ULONG& value) const { return ReadNumber(arguments, offset, value); }
};

// The base of every stub. It holds the real object, as the interface that it serves, while it is connected.
template <class Interface>
class InterfaceStub : public ComObject<FreeThreaded, IRpcStubBuffer> {
public:
    HRESULT WINAPI Connect(IUnknown* object) override
    {
        if (!object)
            return E_POINTER;
        const auto lock = Locked();
        if (server)
            return E_UNEXPECTED;
        const HRESULT result = server.Query(object, served);
        if (SUCCEEDED(result))
            ++connections;
        return result;
    }

    void WINAPI Disconnect() override
    {
        const auto lock = Locked();
        if (server) {
            --connections;
            server.Reset();
        }
    }

    HRESULT WINAPI Invoke(RPCOLEMESSAGE* message, IRpcChannelBuffer* channel) override
    {
        if (!message || !channel)
            return E_POINTER;
        ComPtr<Interface> held;
        {
            const auto lock = Locked();
            if (server)
                held = ComPtr<Interface>::Share(server);
        }
        if (!held)
            return CO_E_OBJNOTCONNECTED;
        const auto* buffer = static_cast<const BYTE*>(message->Buffer);
        if (!buffer || message->cbBuffer < kRequestHeaderSize)
            return RPC_E_SERVER_CANTUNMARSHAL_DATA;
        const Request request{buffer[0], {buffer + kRequestHeaderSize, message->cbBuffer - kRequestHeaderSize}};
        return Dispatch(held, message->iMethod, request, *message, *channel);
    }

    // Callers rely on a stub made for a collection's identifier answering only the sequence's.
    IRpcStubBuffer* WINAPI IsIIDSupported(REFIID iid) override
    {
        if (iid != served)
            return nullptr;
        AddRef();
        return this;
    }

    ULONG WINAPI CountRefs() override
    {
        const auto lock = Locked();
        return connections;
    }

    HRESULT WINAPI DebugServerQueryInterface(void**) override { return E_NOTIMPL; }
    void WINAPI DebugServerRelease(void*) override {}

protected:
    InterfaceStub(LONG* liveObjects, REFIID served) : ComObject{liveObjects}, served{served} {}

    virtual HRESULT Dispatch(Interface* object, ULONG method, const Request& request, RPCOLEMESSAGE& message,
                             IRpcChannelBuffer& channel) = 0;

    // Gets the reply buffer with room for `size` bytes of results, and lets `fill` write them and give the server's
    // result. The handler's result is the channel's.
    template <class Fill>
    HRESULT Answer(RPCOLEMESSAGE& message, IRpcChannelBuffer& channel, ULONG size, Fill&& fill,
                   BYTE mode = kModeInterface)
    {
        if (!Holds(MAXDWORD, kReplyHeaderSize, 1, size))
            return E_OUTOFMEMORY;
        message.cbBuffer = kReplyHeaderSize + size;
        if (const HRESULT result = channel.GetBuffer(&message, served); FAILED(result))
            return result;
        auto* buffer = static_cast<BYTE*>(message.Buffer);
        WriteHeader(buffer, mode);
        Store(buffer + kReplyResultOffset, fill(buffer + kReplyHeaderSize));
        return S_OK;
    }

    HRESULT AnswerResult(RPCOLEMESSAGE& message, IRpcChannelBuffer& channel, HRESULT result)
    {
        return Answer(message, channel, 0, [&](BYTE*) { return result; });
    }

    // Calls the server once there is a reply for its result, and not at all when there is none.
    template <class Call>
    HRESULT AnswerCall(RPCOLEMESSAGE& message, IRpcChannelBuffer& channel, Call&& call)
    {
        return Answer(message, channel, 0, [&](BYTE*) { return call(); });
    }

    // The same for a call with the request's one number. A request without it is refused, and the server not called.
    template <class Call>
    HRESULT AnswerCallWith(const Request& request, RPCOLEMESSAGE& message, IRpcChannelBuffer& channel, Call&& call)
    {
        ULONG argument;
        if (!request.Read(0, argument))
            return RPC_E_SERVER_CANTUNMARSHAL_DATA;
        return AnswerCall(message, channel, [&] { return call(argument); });
    }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        return FindIn(iid, {{IID_IUnknown, this}, {IID_IRpcStubBuffer, this}});
    }

    const IID& served;
    ComPtr<Interface> server;
    LONG connections = 0;
};

// The method numbers that the collections share, after IUnknown's three.
enum Method : ULONG {
    kCount = 3,
    kAdd,
    kEmpty,
    kNewEnum,
    kGetPosition,
    kSetPosition,
    kRemoveAt,
    kInsertAt,
    kSetAt,

    kNext = 3,
    kSkip,
    kReset,
    kClone,
};
