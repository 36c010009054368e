#include "standins/windows/src/machine/procfile.h"

#include <cstdlib>
#include <fstream>

namespace WindowsStandin {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

ProcFile::ProcFile(const std::string& path) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
            fields.emplace(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
    }
}

std::vector<std::string> ProcFile::all(const std::string& name) const {
    std::vector<std::string> values;
    for (auto [field, end] = fields.equal_range(name); field != end; ++field) {
        values.push_back(field->second);
    }
    return values;
}

std::string ProcFile::text(const std::string& name) const {
    const auto [first, end] = fields.equal_range(name);
    return first == end ? "" : first->second;
}

std::uint64_t ProcFile::number(const std::string& name) const {
    return std::strtoull(text(name).c_str(), nullptr, 10);
}

std::string readFirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

} // namespace WindowsStandin
