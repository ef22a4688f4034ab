/* Writes "ran" to the file that the environment variable names, and ends. The file appears only once it is complete. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int show)
{
    char path[MAX_PATH];
    char part[MAX_PATH + 8];
    (void)instance, (void)previous, (void)arguments, (void)show;
    if (!GetEnvironmentVariableA("ZO_HYPERLINK_WITNESS", path, sizeof path))
        return 1;
    wsprintfA(part, "%s.part", path);
    HANDLE file = CreateFileA(part, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    WriteFile(file, "ran", 3, &written, NULL);
    CloseHandle(file);
    return MoveFileA(part, path) ? 0 : 3;
}
