#include <brenvik/hash.h>
#include <brenvik/memory.h>
#include <incpriv/cast.h>
#include <tests/support/memory.h>

TEST_CASE("a pattern takes its phase from the address, and stays inside the block")
{
    for (int start = 0; start < 6; ++start) {
        for (const int length : {0, 1, 3, 4, 13}) {
            alignas(4) char word[24] = {}, odd[24] = {};
            Mem_SetPattern(word + start, FourCharacters("abcd"), length);
            Mem_SetPatternEx(odd + start, "xyz", length, 3);
            Mem_SetPatternEx(odd, "!", sizeof(odd), 0);
            for (int i = 0; i < 24; ++i) {
                const bool inside = i >= start && i < start + length;
                CHECK(word[i] == (inside ? "abcd"[i % 4] : 0));
                CHECK(odd[i] == (inside ? "xyz"[As<UINT_PTR>(odd + i) % 3] : 0));
            }
        }
    }
}

TEST_CASE("Mem_Copy reports an overlap, and still copies forward")
{
    char text[] = "abcdef";
    Mem_Copy(text + 3, text, 3);
    const AssertionLog log;
    Mem_Copy(text + 1, text, 3);
    CHECK(log.Expressions().size() == 2);
    CHECK(std::string{text} == "aaaabc");
}

TEST_CASE("IsValidMemory probes each access that is asked for")
{
    const GuardedBlock block{8};
    CHECK(IsValidMemory(block.Data(), 8, ZOIVMF_READ | ZOIVMF_WRITE) == 1);
    CHECK(IsValidMemory(block.Data(), 9, ZOIVMF_READ) == 0);
    CHECK(IsValidMemory("constant", 1, ZOIVMF_READ) == 1);
    CHECK(IsValidMemory("constant", 1, ZOIVMF_READ | ZOIVMF_WRITE) == 0);
    CHECK(IsValidMemory(nullptr, 0, ZOIVMF_EXECUTE) == 0);
    CHECK(IsValidMemory(block.Data(), 8, 8) == -1);

    CHECK(Mem_IsAboveReference(block.Data(), 0));
    CHECK(!Mem_IsAboveReference(As<void*>(0xFFFF), 0));
    CHECK(!Mem_IsBelowReference(As<void*>(4), 0));
}

TEST_CASE("hashes have their published values")
{
    CHECK(Hash_Bytes("abc", 3) == 0x228A);
    CHECK(Hash_StringA("abc", -1) == 0x228A);
    CHECK(Hash_StringA("abc", 0) == 1);
    CHECK(Hash_StringW(L"abc", -1) == 0x809D);
    CHECK(Hash_StringW(nullptr, -1) == 0);
    CHECK(Hash_BytesEx("abc", 3, TRUE) == 1);
    CHECK(Hash_Dwords("abc", 3) == 0x228F);
    CHECK(Hash_Dwords("abcdefgh", 8) == 0x6463A659);
    CHECK(Hash_Dwords("", 0) == 6);
}
