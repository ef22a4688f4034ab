#pragma once

#include "debug_output.h"

// An empty directory that no other test uses, deleted with everything in it when this ends.
class TempDirectory {
public:
    // Makes the given files, each holding its own name; a name that ends in a backslash is a directory.
    explicit TempDirectory(const Strings& names = {});
    TempDirectory(const TempDirectory&) = delete;
    ~TempDirectory();

    // The full path, with no backslash at its end, and that of something inside.
    const std::string& Path() const { return path; }
    std::string operator/(std::string_view name) const { return path + '\\' + std::string{name}; }

    // Both make the missing parents, and return the full path.
    std::string AddFile(std::string_view name, std::string_view contents) const;
    std::string AddDirectory(std::string_view name) const;

private:
    std::string path;
};
