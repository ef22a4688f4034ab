// One level of a search: a node reports the matches of its directory, and then, through one child at a time, those of
// its sub-directories. A node that is handed out stands on an entry or has a child.
#pragma once

#include "find_sequence.h"

#include <brenvik/trevs.h>

#include <memory>

class DirectoryNode {
public:
    // NULL when nothing matches in the directory or below it, or when memory is short; `result` tells which.
    static DirectoryNode* Create(UINT flags, LPCSTR directory, LPCSTR pattern, TrevsResult* result = nullptr);

    DirectoryNode(const DirectoryNode&) = delete;
    DirectoryNode& operator=(const DirectoryNode&) = delete;
    virtual ~DirectoryNode();

    // TREVS_RC_NO_MORE_DATA past the last entry, after which the owner destroys the node.
    TrevsResult Next();
    TrevsResult GetEntry(const TrevsEntry** entry);
    TrevsResult NextAndGetEntry(const TrevsEntry** entry);

private:
    DirectoryNode(UINT flags, LPCSTR directory, LPCSTR pattern);

    TrevsResult Initialise();
    TrevsResult StandOnMatch();
    // Makes the child of the first sub-directory, from where the walk stands, that has anything to report.
    TrevsResult FindChild();
    // The matches of a pattern that matches every name have passed by every sub-directory.
    bool HasNoSubDirectories() const;

    const TrevsEntry* current = nullptr;
    std::unique_ptr<DirectoryNode> child;
    UINT flags;
    FindSequence entries;
    FindCursor entriesAt;
    FindSequence directories;
    FindCursor directoriesAt;
    bool directoriesBegun = false;
    bool patternIsCurrent;           // ".", which stands for the directory itself
    char searchDir[kSearchPathSize]; // where the entries of the pattern "." lie
    char pattern[kSearchPathSize];   // for the children
};
