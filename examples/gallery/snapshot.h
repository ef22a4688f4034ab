#pragma once

#include <windows.h>

#include <filesystem>

// Lets a visible window finish painting, and writes its client area to a PNG file.
bool SaveSnapshot(HWND window, const std::filesystem::path& file);
