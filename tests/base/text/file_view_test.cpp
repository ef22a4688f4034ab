#include <brenvik/file_view.h>
#include <incpriv/owner.h>
#include <tests/support/temp_directory.h>

TEST_CASE("a file is created, written, read and copied through views")
{
    const TempDirectory directory;
    const std::string name = directory.AddFile("map.tmp", "");
    const std::wstring wideName{name.begin(), name.end()};
    DWORD high = 9, low = 9;
    HANDLE handle = &handle;
    const auto map = [&](DWORD access, DWORD bytes, HANDLE* file = nullptr) {
        return Owner<char*, UnmapViewOfFile>{
            static_cast<char*>(OpenFileAndMapViewW(wideName.c_str(), access, 0, 0, 0, 0, bytes, &high, &low, file))};
    };

    CHECK(!map(FILE_MAP_READ, 0, &handle)); // an empty file cannot be mapped
    CHECK(GetLastError() == ERROR_FILE_INVALID);
    CHECK(!handle);
    REQUIRE(DeleteFileA(name.c_str()));
    CHECK(!OpenFileAndMapViewA(name.c_str(), FILE_MAP_READ, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr));
    CHECK(GetLastError() == ERROR_FILE_NOT_FOUND);
    CHECK(!map(FILE_MAP_READ | FILE_MAP_WRITE, 4096));
    CHECK(GetLastError() == ERROR_INVALID_PARAMETER);
    CHECK(low == 9);

    {
        const auto view = map(FILE_MAP_WRITE, 4096, &handle);
        REQUIRE(view);
        const KernelHandle file{handle};
        CHECK(high + low == 0);
        CHECK(GetFileSize(file, nullptr) == 4096);
        view.Get()[4095] = 'w';
    }
    map(FILE_MAP_COPY, 0).Get()[4095] = 'c';
    CHECK(map(FILE_MAP_READ, 0).Get()[4095] == 'w');
    CHECK(low == 4096);
    CHECK(DeleteFileA(name.c_str()));
}
