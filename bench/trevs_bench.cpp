/*
 * Builds directory trees on disk, searches them with Trevs_ForEachEntry, and reports its time
 * against a plain recursive walk and its peak heap use for trees of different size and depth. The
 * callbacks receive a Walk through the search's untyped parameter and keep their count or heap
 * peak there. Time and memory are measured in separate searches, because walking the heaps inside
 * a timed one would distort it.
 */
#include "measure.h"

#include <brenvik/trevs.h>
#include <incpriv/owner.h>

#include <vector>

namespace {

constexpr int kFilesPerLeaf = 100;

bool IsDots(LPCSTR name) { return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])); }

// A tree of directories whose leaves hold the files. It is deleted when this ends.
class Tree {
public:
    // Only the lowest level holds files: 2 levels of 10 branches with 100 files per leaf make 10 *
    // 10 leaves and 10000 files.
    Tree(int levels, int branches, int filesPerLeaf)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The shape is part of the name because main keeps three trees alive at once, and the
        // process identifier keeps two running benchmarks apart.
        root = std::string{temp} + "zotrevs" + std::to_string(GetCurrentProcessId()) + '-' + std::to_string(levels) +
               '-' + std::to_string(branches) + '-' + std::to_string(filesPerLeaf);
        Make(root, levels, branches, filesPerLeaf);
    }
    // The object owns the directory on disk, so a copy's destructor would delete the tree under
    // the other object.
    Tree(const Tree&) = delete;
    ~Tree() { Delete(root); }

    const std::string& Root() const { return root; }

private:
    static void Make(const std::string& directory, int levels, int branches, int files)
    {
        CreateDirectoryA(directory.c_str(), nullptr);
        if (levels == 0) {
            // Each handle is a temporary that closes at the end of its statement, which leaves an
            // empty file behind.
            for (int file = 0; file < files; ++file)
                FileHandle{CreateFileA((directory + "\\file" + std::to_string(file) + ".dat").c_str(), GENERIC_WRITE, 0,
                                       nullptr, CREATE_ALWAYS, 0, nullptr)};
            return;
        }
        for (int branch = 0; branch < branches; ++branch)
            Make(directory + "\\d" + std::to_string(branch), levels - 1, branches, files);
    }

    static void Delete(const std::string& directory)
    {
        WIN32_FIND_DATAA found;
        FindHandle search{FindFirstFileA((directory + "\\*").c_str(), &found)};
        for (BOOL more = static_cast<bool>(search); more; more = FindNextFileA(search, &found)) {
            // Following "." or ".." would lead the deletion back into this directory or up into
            // its parent.
            if (IsDots(found.cFileName))
                continue;
            const std::string path = directory + '\\' + found.cFileName;
            found.dwFileAttributes& FILE_ATTRIBUTE_DIRECTORY ? Delete(path) : void(DeleteFileA(path.c_str()));
        }
        // The search keeps the directory open, so it has to end before the directory can go.
        // RemoveDirectory also needs it empty, which is why the contents are deleted first.
        search.Reset();
        RemoveDirectoryA(directory.c_str());
    }

    std::string root;
};

// What a caller writes without the search: one enumeration of each directory, its files counted.
int PlainWalk(char (&path)[MAX_PATH], int length)
{
    // All depths share one buffer, and each call rewrites only what follows `length`. In a
    // directory whose path has 7 characters, the entry "d3" goes to index 8 and the nested call
    // gets length 7 + 1 + 2 = 10. The search already has its pattern, so overwriting the buffer
    // does not disturb it.
    lstrcpyA(path + length, "\\*");
    WIN32_FIND_DATAA found;
    const FindHandle search{FindFirstFileA(path, &found)};
    int files = 0;
    for (BOOL more = static_cast<bool>(search); more; more = FindNextFileA(search, &found)) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ++files;
        } else if (!IsDots(found.cFileName)) {
            path[length] = '\\';
            lstrcpyA(path + length + 1, found.cFileName);
            files += PlainWalk(path, length + 1 + lstrlenA(found.cFileName));
        }
    }
    return files;
}

int PlainWalk(const std::string& root)
{
    char path[MAX_PATH];
    lstrcpyA(path, root.c_str());
    return PlainWalk(path, root.size());
}

// The bytes in use in all heaps of the process.
SIZE_T HeapBytes()
{
    HANDLE heaps[64];
    // GetProcessHeaps returns the full number of heaps even when the array is too small, so the
    // count is capped to the entries it filled.
    const DWORD count = std::min<DWORD>(GetProcessHeaps(std::size(heaps), heaps), std::size(heaps));
    SIZE_T bytes = 0;
    for (DWORD heap = 0; heap < count; ++heap) {
        // The lock keeps other threads from changing the heap between two HeapWalk calls.
        HeapLock(heaps[heap]);
        // A zeroed entry starts the walk at the beginning of the heap, and HeapWalk returns FALSE
        // after the last one.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[heap], &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        HeapUnlock(heaps[heap]);
    }
    return bytes;
}

struct Walk {
    int files = 0;
    SIZE_T base = 0;
    SIZE_T peak = 0; // above the base, sampled in every directory
};

int WINAPI CountFile(const TrevsEntry*, void* walk)
{
    ++static_cast<Walk*>(walk)->files;
    return 1;
}

int WINAPI SampleMemory(const TrevsEntry* entry, void* parameter)
{
    auto& walk = *static_cast<Walk*>(parameter);
    // Each leaf has exactly one file of this name, so the heaps are walked once per leaf and not
    // once per file: 100 times for the tree of 10000 files.
    if (lstrcmpA(entry->fileName.begin, "file0.dat") == 0)
        walk.peak = std::max(walk.peak, HeapBytes() - walk.base);
    return 1;
}

int TrevsWalk(const std::string& root, TrevsEntryCallback callback, Walk& walk)
{
    Trevs_ForEachEntry(root.c_str(), "*.*", TREVS_F_FILES | TREVS_F_RECURSIVE, callback, &walk);
    return walk.files;
}

SIZE_T PeakBytes(const Tree& tree)
{
    // The base is taken before the search starts, so that memory already in use does not count
    // towards the peak.
    Walk walk{.base = HeapBytes()};
    TrevsWalk(tree.Root(), SampleMemory, walk);
    return walk.peak;
}

} // namespace

int main()
{
    // Ten directories of ten directories, each of which holds a hundred files.
    const Tree tree{2, 10, kFilesPerLeaf};
    int plainFiles = 0, trevsFiles = 0;
    const double plain = Best([&] { return Seconds([&] { plainFiles = PlainWalk(tree.Root()); }); });
    const double trevs = Best([&] {
        return Seconds([&] {
            Walk walk;
            trevsFiles = TrevsWalk(tree.Root(), CountFile, walk);
        });
    });
    // The ratio means something only if both walks visited the same files.
    if (plainFiles != trevsFiles || plainFiles != 10 * 10 * kFilesPerLeaf)
        std::printf("The walks found %d and %d files\n", plainFiles, trevsFiles);
    Report("A recursive Trevs search of 10000 files / a plain FindFirstFile walk", trevs / plain, 1.5);

    // Ten times the files at the same depth, and then twice the depth.
    const Tree few{2, 10, kFilesPerLeaf / 10};
    // Three branches over four levels give 81 leaves and 810 files, close to the 1000 of `few`, so
    // that mainly the depth differs.
    const Tree deep{4, 3, 10};
    // Kept as a double so that the divisions below do not truncate to whole numbers.
    const double shallowPeak = PeakBytes(few);
    Report("Peak heap use of a search, 10000 files / 1000 files at the same depth", PeakBytes(tree) / shallowPeak, 1.1);
    ReportReference("Peak heap use of a search, 4 levels deep / 2 levels deep", PeakBytes(deep) / shallowPeak);
}
