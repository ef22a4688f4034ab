#define ZO_UNIT "QLSCPriv"
#include "container_record.h"

void SimpCont::Copy(void* places, const void* items, int count) const
{
    if (!m_pfnCopy)
        return Mem_Move(places, items, count * m_cbItem);
    for (int i = 0; i < count; ++i)
        m_pfnCopy(static_cast<BYTE*>(places) + i * m_cbItem, static_cast<const BYTE*>(items) + i * m_cbItem, m_cbItem);
}

void SimpCont::Destroy(void* items, int count) const
{
    for (int i = 0; m_pfnDestroy && i < count; ++i)
        m_pfnDestroy(static_cast<BYTE*>(items) + i * m_cbItem, m_cbItem);
}

SimpCont* RecordOf(HSIMPCONT handle)
{
    auto* record = As<SimpCont*>(handle);
    if (!record ||
        !ZO_ASSERT(IsValidMemory(record, sizeof(SimpCont), ZOIVMF_READ),
                   "!psc || IsValidMemory(psc,sizeof(SimpCont),ZOIVMF_READ)") ||
        !ZO_ASSERT(record->m_hcThis == handle, "!psc || psc->m_hcThis == hsvct"))
        return nullptr;

    if (ZO_ASSERT(record->m_pImpl, "psc->m_pImpl")) {
        const int type = record->m_pImpl->GetType();
        ZO_ASSERT(type >= IContainerV::Vector && type <= IContainerV::LastType, "0");
    }
    return record;
}
