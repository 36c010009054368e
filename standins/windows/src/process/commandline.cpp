#include "standins/windows/src/process/commandline.h"

#include <algorithm>

namespace WindowsStandin {

namespace {

constexpr std::u16string_view BLANKS = u" \t";

/// Takes one word off the front of the line.
std::u16string takeWord(std::u16string_view& line, const bool hasEscapes) {
    std::u16string word;
    bool inQuotes = false;
    while (!line.empty() && (inQuotes || BLANKS.find(line.front()) == BLANKS.npos)) {
        const std::size_t backslashes = hasEscapes ? std::min(line.find_first_not_of(u'\\'), line.size()) : 0;
        std::size_t taken = 1;
        if (line.substr(backslashes).starts_with(u'"')) {
            // Before a quotation mark, backslashes count in pairs, and an odd one makes the mark an ordinary character.
            word.append(backslashes / 2, u'\\');
            if (backslashes % 2 == 1) {
                word += u'"';
            } else {
                inQuotes = !inQuotes;
            }
            taken += backslashes;
        } else {
            taken = std::max(backslashes, taken);
            word += line.substr(0, taken);
        }
        line.remove_prefix(taken);
    }
    return word;
}

} // namespace

std::vector<std::u16string> splitCommandLine(std::u16string_view line) {
    std::vector<std::u16string> words;
    for (std::size_t start; (start = line.find_first_not_of(BLANKS)) != line.npos;) {
        line.remove_prefix(start);
        words.push_back(takeWord(line, !words.empty()));
    }
    return words;
}

} // namespace WindowsStandin
