// The object behind a search handle. Its operations are virtual, with an abstract base whose slots are pure.
#pragma once

#include "directory_node.h"

class SearchBase {
public:
    virtual ~SearchBase() = default;
    virtual TrevsResult Next() = 0;
    virtual TrevsResult GetEntry(const TrevsEntry** entry) = 0;
    virtual TrevsResult NextAndGetEntry(const TrevsEntry** entry) = 0;
    virtual TrevsResult LastResult() const = 0;
};

// Lives in one block of the process heap together with its copy of the root.
class FileSearch final : public SearchBase {
public:
    // The root is a full path that ends with a backslash. NULL with the reason when nothing matches or memory is short.
    static FileSearch* Create(LPCSTR root, LPCSTR pattern, UINT flags, TrevsResult* result);

    ~FileSearch() override;
    static void operator delete(void* block);

    // Once a search has reported TREVS_RC_NO_MORE_DATA, it has no node and answers TREVS_RC_NO_CURRENT_NODE.
    TrevsResult Next() override;
    TrevsResult GetEntry(const TrevsEntry** entry) override;
    TrevsResult NextAndGetEntry(const TrevsEntry** entry) override;
    TrevsResult LastResult() const override { return lastResult; }

private:
    FileSearch(UINT flags, LPSTR rootCopy) : flags{flags}, rootDir{rootCopy} {}

    TrevsResult Keep(TrevsResult result);
    // Also lets the node go at the end.
    TrevsResult KeepOrEnd(TrevsResult result);

    UINT flags;
    TrevsResult lastResult = TREVS_RC_OK;
    LPSTR rootDir;
    DirectoryNode* m_dnode = nullptr;
};
