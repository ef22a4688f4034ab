// The library's resources, by their types. The caller owns what is loaded.
#pragma once

#include <lumret/image_holder.h>
#include <lumret/resources.h>

inline HINSTANCE ResourceModule()
{
    return static_cast<HINSTANCE>(_QCCLoadResource(QCCID_MODULE, nullptr, nullptr, QCCLOADCMD_LOAD));
}

// A menu, cursor, accelerator table or plain bitmap: LoadStock<HMENU>(QCCIDR_LISTBOX_MENU).
template <class Handle>
Handle LoadStock(UINT id)
{
    return static_cast<Handle>(_QCCLoadResource(id, nullptr, nullptr, QCCLOADCMD_LOAD));
}

inline HIMAGELIST LoadStockImages(UINT id)
{
    return static_cast<HIMAGELIST>(_QCCLoadResource(id, QCCLOAD_IMAGELIST, nullptr, QCCLOADCMD_LOAD));
}
