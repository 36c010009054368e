#pragma once

#include <cstddef>
#include <filesystem>

namespace Testing {

/// A file system of a few hundred kilobytes of its own over a folder, so that it can be filled without filling the
/// machine's. Mounting takes the rights of root: see `runsAsRoot`.
class SmallDisk {
public:
    SmallDisk(std::filesystem::path folder, std::size_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk();

    bool isMounted() const { return mounted; }
    /// Writes a file until no byte more fits.
    void fill() const;
    void makeRoom() const;

    const std::filesystem::path folder;

private:
    const bool mounted;
};

/// A user has the rights of root in a namespace of its own. False outside one, after the current test has run again
/// in one and its outcome has been checked; true where the test may go on.
bool runsAsRoot();

} // namespace Testing
