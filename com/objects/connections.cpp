// Connects a sink to a source's connection point and disconnects it again. With `counted` false,
// the connection holds no counted reference on the sink, so it does not keep the sink alive. Both
// calls must therefore get the same `counted`, since UnadviseConnection makes up for the reference
// that AdviseConnection gave back.
#define ZO_UNIT "QOConnPt"
#include <dostal/objects.h>
#include <incpriv/com_ptr.h>

namespace {

HRESULT RefuseNullPointers(LPCSTR explanation)
{
    OutputDebugStringA(explanation);
    ZO_FAIL("0");
    return E_POINTER;
}

HRESULT FindPoint(IUnknown* source, REFIID iid, ComPtr<IConnectionPoint>& point)
{
    ComPtr<IConnectionPointContainer> container;
    const HRESULT result = container.Query(source, IID_IConnectionPointContainer);
    return FAILED(result) ? result : container->FindConnectionPoint(iid, point.Put());
}

} // namespace

HRESULT WINAPI InterfaceIsImplemented(IUnknown* object, REFIID iid)
{
    if (!object)
        return E_POINTER;
    // The temporary drops the queried reference at the end of the statement, and every failure of
    // the query is reported as E_NOINTERFACE.
    return SUCCEEDED(ComPtr<IUnknown>{}.Query(object, iid)) ? S_OK : E_NOINTERFACE;
}

HRESULT WINAPI AdviseConnection(IUnknown* source, REFIID iid, IUnknown* sink, DWORD* cookie, BOOL counted)
{
    if (!source || !sink || !cookie)
        return RefuseNullPointers("AdviseConnection: source, sink or key pointers null!\n");

    ComPtr<IConnectionPoint> point;
    HRESULT result = FindPoint(source, iid, point);
    if (SUCCEEDED(result))
        result = point->Advise(sink, cookie);
    // Gives back the reference that the point took in Advise: a sink at 1 goes to 2 and returns to
    // 1.
    if (SUCCEEDED(result) && !counted)
        sink->Release();
    return result;
}

HRESULT WINAPI UnadviseConnection(IUnknown* source, REFIID iid, IUnknown* sink, DWORD cookie, BOOL counted)
{
    if (!source || !sink)
        return RefuseNullPointers("UnadviseConnection: source or sink pointers null!\n");

    // Keeps the sink alive while the point lets go of it. If anything below fails, the destructors
    // undo the added references.
    auto heldSink = ComPtr<IUnknown>::Share(sink);
    ComPtr<IConnectionPoint> point;
    if (const HRESULT result = FindPoint(source, iid, point); FAILED(result))
        return result;
    if (counted)
        return point->Unadvise(cookie);

    // The point is about to release a reference that AdviseConnection has given back already.
    auto pointsReference = ComPtr<IUnknown>::Share(sink);
    const HRESULT result = point->Unadvise(cookie);
    if (SUCCEEDED(result)) {
        pointsReference.Detach();

        // On purpose: the count of a sink that is being destroyed must not reach 0 a second time.
        heldSink.Detach();
    }
    return result;
}
