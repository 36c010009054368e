#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace WindowsStandin {

/// One of the Linux kernel's reports made of lines of the form "name: value".
class ProcFile {
public:
    static constexpr std::uint64_t BYTES_PER_KB = 1024;

    /// A file that cannot be read has no fields.
    explicit ProcFile(const std::string& path);

    /// The values of all lines of that name, in the file's order.
    std::vector<std::string> all(const std::string& name) const;
    /// The first value of that name, or an empty text.
    std::string text(const std::string& name) const;
    /// The number with which that value begins, or 0.
    std::uint64_t number(const std::string& name) const;
    /// A value given in kB, which the kernel counts in units of 1024 bytes.
    std::uint64_t bytes(const std::string& name) const { return number(name) * BYTES_PER_KB; }

private:
    std::multimap<std::string, std::string> fields;
};

/// The first line of a file, or an empty text.
std::string readFirstLine(const std::string& path);

} // namespace WindowsStandin
