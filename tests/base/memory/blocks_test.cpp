#include <incpriv/allocation.h>
#include <tests/support/memory.h>
#include <tests/support/thread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <list>

namespace {

constexpr char kFile[] = "C:\\src\\unit.cpp";
constexpr int kHeaderSize = 40;

char* AllocateAt(UINT line, UINT size, LPCSTR file = kFile)
{
    return static_cast<char*>(Mem_AllocDbg(file, line, size));
}

std::string Where(const char* block, int size)
{
    char text[64];
    wsprintfA(text, "block at %08x, size %d\n", block - kHeaderSize, size);
    return text;
}

// Whether the heap's refusal of the first allocation makes the call fail.
bool Refused(const std::function<void*()>& call)
{
    const FailingAllocation failure;
    return !call() && failure.Struck();
}

std::string LeakReport()
{
    const DebugOutput output;
    Mem_ReportLeaks(FALSE);
    return output.Text();
}

} // namespace

TEST_CASE("a request goes to the allocator for its size, and the block stays with it")
{
    const struct {
        UINT size;
        HATOR allocator;
    } rows[] = {
        {15, Mem_GetSmallAtor()}, {16, Mem_GetStandardAtor()}, {511, Mem_GetStandardAtor()}, {512, Mem_GetLargeAtor()}};
    for (const auto& [size, allocator] : rows) {
        PlainBlock<void> block{Mem_Alloc(size)};
        CHECK(Mem_GetBlockAtor(block) == allocator);
        CHECK(Mem_GetSize(block) == size);
        block.Reset(Mem_Realloc(block.Release(), 5000));
        CHECK(Mem_GetBlockAtor(block) == allocator);
    }
}

TEST_CASE("growth keeps the contents and fills the rest with the fresh pattern")
{
    for (const UINT size : {5u, 2001u}) {
        auto* block = static_cast<char*>(Mem_Alloc(size));
        CHECK(std::string(block, 5) == "<Zo><");
        std::memset(block, 'a', size);
        const PlainBlock<char> grown{static_cast<char*>(Mem_Realloc(block, size + 4))};
        CHECK(std::string(grown, size + 4) == std::string(size, 'a') + "Zo><");
    }
}

TEST_CASE("a freed block, and the old place of a moved one, hold the freed pattern")
{
    const PlainBlock<void> before{Mem_Alloc(200)};
    const auto* block = static_cast<const char*>(Mem_Alloc(200));
    const PlainBlock<void> after{Mem_Alloc(200)};
    Mem_Free(const_cast<char*>(block));
    CHECK(std::string(block + 100, 6) == ">xx<>x");

    auto* old = static_cast<char*>(Mem_Alloc(200));
    std::memset(old, 'a', 200);
    const PlainBlock<void> next{Mem_Alloc(200)};
    const PlainBlock<char> moved{static_cast<char*>(Mem_Realloc(old, 400))};
    REQUIRE(moved != old);
    CHECK(std::string(old + 100, 6) == ">xx<>x");
    CHECK(std::string(moved, 204) == std::string(200, 'a') + "<Zo>");
}

TEST_CASE("a block that the heap cannot resize stays as it was")
{
    const LeakCheck leaks;
    const struct {
        UINT size, newSize;
    } rows[] = {{24, 32}, {3000, 3008}, {24, 8}, {3000, 16}};
    for (const auto& [size, newSize] : rows) {
        CAPTURE(newSize);
        const PlainBlock<char> plain{static_cast<char*>(Mem_Alloc(size))};
        const DebugBlock<char> debug{AllocateAt(1, size)};
        std::memset(plain, 'a', size);
        std::memset(debug, 'a', size);

        CHECK(Refused([&] { return Mem_Realloc(plain, newSize); }));
        CHECK(Refused([&] { return ZO_REALLOC(debug, newSize); }));
        CHECK(std::string(plain, size) == std::string(size, 'a'));
        CHECK(std::string(debug, size) == std::string(size, 'a'));
        CHECK(Mem_GetSize(plain) == size);
    }
}

TEST_CASE("plain and debug blocks differ over size 0 and NULL")
{
    const LeakCheck leaks;
    const PlainBlock<void> kept{Mem_Realloc(Mem_Alloc(8), 0)};
    REQUIRE(kept);
    CHECK(Mem_GetSize(kept) == UINT_MAX);
    CHECK(Mem_GetSize(nullptr) == UINT_MAX);

    void* block = ZO_REALLOC(nullptr, 10);
    CHECK(Mem_GetSizeDbg(kFile, 1, block) == 16);
    CHECK(ZO_REALLOC(block, 0) == nullptr);
    CHECK(Mem_GetSizeDbg(kFile, 1, nullptr) == 0);
}

TEST_CASE("an overrun and an underrun are reported with file and line, and the block is still freed")
{
    const struct {
        int offset;
        std::string damage;
    } rows[] = {{16, "Overrun"}, {-1, "Underrun"}};
    for (const auto& [offset, damage] : rows) {
        const LeakCheck leaks;
        const DebugOutput output;
        const ExpectAssertions expected{"0"};
        char* block = AllocateAt(77, 10);
        block[offset] = '!';
        ZO_FREE(block);
        CHECK(output.Lines().at(0) == "Memory error:\nC:\\src\\unit.cpp(77) : " + damage + " in " + Where(block, 16));
    }
}

TEST_CASE("a block that is no live debug block is reported as an underrun and left to its heap")
{
    const LeakCheck leaks;
    const PlainBlock<char> plain{static_cast<char*>(Mem_Alloc(24))};
    char* freed = AllocateAt(1, 8);
    char* freedLarge = AllocateAt(2, 1 << 20);
    ZO_FREE(freed);
    ZO_FREE(freedLarge);
    void* pages = VirtualAlloc(nullptr, 8192, MEM_RESERVE, PAGE_NOACCESS);
    char* afterNoAccess =
        static_cast<char*>(VirtualAlloc(static_cast<char*>(pages) + 4096, 4096, MEM_COMMIT, PAGE_READWRITE)) + 8;

    for (char* block : {plain.Get(), freed, freedLarge, afterNoAccess}) {
        const DebugOutput output;
        const ExpectAssertions expected{"0", "0", "0"};
        Mem_FreeDbg(kFile, 7, block);
        CHECK(Mem_ReallocDbg(kFile, 8, block, 40) == nullptr);
        CHECK(Mem_GetSizeDbg(kFile, 9, block) == UINT_MAX);
        for (const char* line : {"7", "8", "9"})
            CHECK(output.Contains("Memory error:\nC:\\src\\unit.cpp(" + std::string{line} + ") : Underrun in " +
                                  Where(block, 0)));
    }
    CHECK(Mem_GetSize(plain) == 24);
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST_CASE("a block whose links do not lead back is reported as an underrun, and stays in the list as it is")
{
    const LeakCheck leaks;
    char* older = AllocateAt(1, 8);
    char* block = AllocateAt(2, 8);
    char* newer = AllocateAt(3, 8);
    void* stray[kHeaderSize / sizeof(void*)] = {};
    void* const noAccess = VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_NOACCESS);
    enum { kOlder = 5, kNewer };
    const struct {
        int link;
        void* value;
    } rows[] = {
        {kOlder, stray},
        {kNewer, stray},
        {kOlder, nullptr},
        {kNewer, nullptr},
        {kOlder, newer - kHeaderSize},
        {kNewer, older - kHeaderSize},
        {kOlder, noAccess},
        {kNewer, noAccess},
    };
    for (const auto& [link, value] : rows) {
        CAPTURE(link);
        CAPTURE(value);
        void*& place = As<void**>(block - kHeaderSize)[link];
        void* const kept = std::exchange(place, value);
        const DebugOutput output;
        const ExpectAssertions expected{"0", "0"};
        Mem_FreeDbg(kFile, 9, block);
        CHECK(Mem_ReallocDbg(kFile, 10, block, 40) == nullptr);
        const std::string line = "Memory error:\nC:\\src\\unit.cpp(2) : Underrun in " + Where(block, 8);
        CHECK(std::ranges::count(output.Lines(), line) == 2);
        CHECK(std::ranges::all_of(stray, [](void* word) { return !word; }));
        place = kept;
    }
    for (char* live : {block, older, newer})
        ZO_FREE(live);
    VirtualFree(noAccess, 0, MEM_RELEASE);
}

TEST_CASE("freeing on another thread is only a warning")
{
    const LeakCheck leaks;
    const DebugOutput output;
    char* block = AllocateAt(5, 8);
    Thread{[&] { ZO_FREE(block); }}.Join();
    CHECK(output.Contains("Memory warning:\nC:\\src\\unit.cpp(5) : Thread mismatch of " + Where(block, 8)));
}

TEST_CASE("leaks are listed newest first, and a reallocated block counts as new")
{
    char* first = AllocateAt(1, 8);
    const DebugBlock<char> second{AllocateAt(2, 9, "\"C:\\src\\..\\other.cpp\"")};
    const DebugBlock<char> moved{static_cast<char*>(Mem_ReallocDbg(kFile, 3, first, 24))};

    CHECK(LeakReport().starts_with("Memory leak:\nC:\\src\\unit.cpp(3): Outstanding " + Where(moved, 24) +
                                   "C:\\other.cpp(2): Outstanding " + Where(second, 16)));
    Mem_ReportLeaks(TRUE);
    CHECK(LeakReport() == "");
}

TEST_CASE("a relative file name follows the current directory, and an over-long one is cut")
{
    char original[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, original);
    for (const std::string directory : {"C:\\windows", "C:\\users"}) {
        REQUIRE(SetCurrentDirectoryA(directory.c_str()));
        const DebugBlock<char> block{AllocateAt(4, 8, "unit.cpp")};
        CHECK(LeakReport().starts_with("Memory leak:\n" + directory + "\\unit.cpp(4)"));
    }
    SetCurrentDirectoryA(original);

    const DebugBlock<char> block{AllocateAt(4, 8, ('"' + std::string(5000, 'n') + '"').c_str())};
    CHECK(LeakReport().starts_with("Memory leak:\n" + std::string(259, 'n') + "(4)"));
}

TEST_CASE("a request too large to meet gives NULL and loses nothing")
{
    const LeakCheck leaks;
    const PlainBlock<char> plain{std::strcpy(static_cast<char*>(Mem_Alloc(8)), "plain")};
    const DebugBlock<char> older{std::strcpy(AllocateAt(1, 8, "C:\\only.cpp"), "debug")};
    const DebugBlock<char> newer{AllocateAt(2, 8)};
    const std::string report = LeakReport();

    for (const UINT size : {0x7FFF0000u, 0xFFFFFFC8u, 0xFFFFFFD0u, 0xFFFFFFF9u, 0xFFFFFFFCu, 0xFFFFFFFFu}) {
        CAPTURE(size);
        CHECK(!Mem_Alloc(size));
        CHECK(!ZO_ALLOC(size));
        CHECK(!Mem_Realloc(plain, size));
        CHECK(!ZO_REALLOC(older, size));
    }
    CHECK(std::string{plain} == "plain");
    CHECK(std::string{older} == "debug");
    CHECK(LeakReport() == report);
}

TEST_CASE("a block whose source-file record cannot be made is still usable")
{
    const LeakCheck leaks;
    const FailingAllocation failure{1};
    const DebugBlock<char> block{AllocateAt(1, 8, "C:\\unrecorded.cpp")};
    CHECK(failure.Struck());
    CHECK(block);
    CHECK(LeakReport().find("unrecorded") == std::string::npos);
}

TEST_CASE("eight threads allocate and free at once with no damage")
{
    const LeakCheck leaks;
    std::atomic<int> damaged = 0;
    std::list<Thread> threads;
    for (char mark = 'a'; mark < 'a' + 8; ++mark) {
        threads.emplace_back([&damaged, mark] {
            std::string_view held[8];
            for (UINT round = 0; round < 1000; ++round) {
                std::string_view& slot = held[round % std::size(held)];
                damaged += slot.find_first_not_of(mark) != slot.npos;
                const UINT size = round < 1000 - std::size(held) ? 1 + round * 37 % 700 : 0;
                void* block = ZO_REALLOC(const_cast<char*>(slot.data()), size);
                slot = {std::fill_n(static_cast<char*>(block), size, mark) - size, size};
            }
        });
    }
    threads.clear();
    CHECK(damaged == 0);
}
