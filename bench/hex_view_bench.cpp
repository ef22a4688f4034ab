#include "measure.h"

#include <incpriv/window.h>
#include <lumret/hex_view.h>

#include <string>

namespace {

// A file of the size in a directory of its own, which goes when this does. The first page holds some text.
class TempFile {
public:
    TempFile(const std::string& name, LONG megabytes, LONG bytes)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        directory = std::string{temp} + "hexbench" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(directory.c_str(), nullptr);
        path = directory + '\\' + name;

        const FileHandle file{CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
        const char text[] = "The first bytes of a file that is mostly empty.";
        DWORD written = 0;
        WriteFile(file, text, sizeof text, &written, nullptr);
        LONG high = megabytes >> 12;
        SetFilePointer(file, (megabytes << 20) + bytes, &high, FILE_BEGIN);
        SetEndOfFile(file);
    }
    ~TempFile()
    {
        DeleteFileA(path.c_str());
        RemoveDirectoryA(directory.c_str());
    }

    std::string directory;
    std::string path;
};

} // namespace

int main()
{
    constexpr int kOpenings = 100;

    InitialiseZoHexViewA(GetModuleHandleA(nullptr));
    const OwnedWindow parent = PopupParent(640, 480);
    const HWND view = CreateWindowA(WC_ZOHEXVIEWA, "", WS_CHILD | WS_VISIBLE | QHVS_BYTES | QHVS_SHOWTEXT, 10, 10, 600,
                                    440, parent, nullptr, nullptr, nullptr);

    const TempFile small{"small.bin", 0, 4096};
    const TempFile large{"large.bin", 256, 0};
    const auto opening = [&](const TempFile& file) {
        return Repeated(kOpenings, [&] {
            SendMessageA(view, QHVM_LOADFILEA, 0, As<LPARAM>(file.path.c_str()));
            UpdateWindow(view);
        });
    };
    Report("Opening and painting a 256 MB file in the hex view / a 4 KB one", opening(large) / opening(small), 2);
    DestroyWindow(view);
}
