// Registering a local server waits for an RPC thread, which cannot start while the loader's lock is held. So the class
// is first offered within the process, and to other processes once the loading thread runs its message loop.
#include "local_server.h"
#include "outpost.h"

#include <dostal/identifiers.h>

#include <utility>

namespace {

struct LocalServer {
    // Set on the thread whose COM we initialised. Its identifier would not do: a later thread may be given the same.
    DWORD ownThreadSlot;
    IUnknown* classObject;
    DWORD cookie;
    Outpost outpost;
};

constinit LocalServer server{};

void Revoke()
{
    if (server.cookie)
        CoRevokeClassObject(std::exchange(server.cookie, 0));
}

void Offer(CLSCTX context)
{
    Revoke();
    if (FAILED(
            CoRegisterClassObject(CLSID_EnumUnknown, server.classObject, context, REGCLS_MULTIPLEUSE, &server.cookie)))
        server.cookie = 0;
}

} // namespace

void LocalServer_Start()
{
    server.ownThreadSlot = TlsAlloc();
    if (server.ownThreadSlot == TLS_OUT_OF_INDEXES || FAILED(CoInitialize(nullptr)))
        return;
    TlsSetValue(server.ownThreadSlot, &server);
    if (FAILED(DllGetClassObject(CLSID_EnumUnknown, IID_IUnknown, reinterpret_cast<void**>(&server.classObject))))
        return;
    Offer(CLSCTX_INPROC_SERVER);
    server.outpost.StartTimer([] { Offer(CLSCTX_LOCAL_SERVER); });
}

void LocalServer_Stop(bool processIsEnding)
{
    // On any other thread these calls would take apart that thread's own COM.
    const bool onOwnThread = TlsGetValue(server.ownThreadSlot);
    TlsFree(server.ownThreadSlot);
    if (onOwnThread)
        Revoke();
    if (processIsEnding)
        return;
    if (onOwnThread)
        CoUninitialize();
    if (server.classObject)
        server.outpost.Close(server.classObject, onOwnThread);
}
