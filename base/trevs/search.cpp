#include "search.h"

#include <base/paths/path_text.h>
#include <incpriv/assertion.h>

#include <new>

FileSearch* FileSearch::Create(LPCSTR root, LPCSTR pattern, UINT flags, TrevsResult* result)
{
    const int rootLength = rt::Length(root);
    void* block = HeapAlloc(GetProcessHeap(), 0, sizeof(FileSearch) + rootLength + 1);
    if (!block) {
        *result = TREVS_RC_OUT_OF_MEMORY;
        return nullptr;
    }

    auto* search =
        new (block) FileSearch{flags, rt::Copy(reinterpret_cast<LPSTR>(static_cast<FileSearch*>(block) + 1), root)};
    ZO_ASSERT(HasDrive(root) || (IsSeparator(root[0]) && IsSeparator(root[1])), "rooted directory");
    search->m_dnode = DirectoryNode::Create(flags, search->rootDir, pattern, result);
    if (search->m_dnode)
        return search;
    delete search;
    if (*result >= 0)
        *result = TREVS_RC_NO_MORE_DATA;
    return nullptr;
}

FileSearch::~FileSearch() { delete m_dnode; }

void FileSearch::operator delete(void* block) { HeapFree(GetProcessHeap(), 0, block); }

TrevsResult FileSearch::Keep(TrevsResult result)
{
    lastResult = result;
    return result;
}

TrevsResult FileSearch::KeepOrEnd(TrevsResult result)
{
    if (result == TREVS_RC_NO_MORE_DATA) {
        delete m_dnode;
        m_dnode = nullptr;
    }
    return Keep(result);
}

TrevsResult FileSearch::Next() { return m_dnode ? KeepOrEnd(m_dnode->Next()) : Keep(TREVS_RC_NO_CURRENT_NODE); }

TrevsResult FileSearch::GetEntry(const TrevsEntry** entry)
{
    return Keep(m_dnode ? m_dnode->GetEntry(entry) : TREVS_RC_NO_CURRENT_NODE);
}

TrevsResult FileSearch::NextAndGetEntry(const TrevsEntry** entry)
{
    return m_dnode ? KeepOrEnd(m_dnode->NextAndGetEntry(entry)) : Keep(TREVS_RC_NO_CURRENT_NODE);
}
