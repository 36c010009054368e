#include "tests/support/common/corruption.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <random>

namespace Testing {

namespace {

constexpr std::size_t MOST_CUTS = 200;
constexpr int CORRUPTED_COPIES = 600;
constexpr long MOST_GROWTH_KIB = 1024 * 1024;

/// What upsets counts and sizes, whether they are stored as bytes or as text.
const std::string EXTREMES[] = {
    std::string(4, '\0'),
    std::string(8, '\xFF'),
    "\xFF\xFF\xFF\x7F",
    "2147483647",
    "99999999999999999999",
    "-",
    "1e38",
    "\n",
};

/// The generator's own numbers are the same everywhere, unlike those of the standard distributions.
void corrupt(std::string& bytes, std::mt19937& random) {
    const std::size_t at = random() % bytes.size();
    const std::size_t length = 1 + random() % 16;
    const std::string& extreme = EXTREMES[random() % std::size(EXTREMES)];
    switch (random() % 6) {
    case 0:
        bytes[at] ^= static_cast<char>(1 << random() % 8);
        break;
    case 1:
        bytes[at] = static_cast<char>(random());
        break;
    case 2:
        bytes.erase(at, length);
        break;
    case 3:
        bytes.insert(at, bytes.substr(random() % bytes.size(), length));
        break;
    case 4:
        bytes.insert(at, extreme);
        break;
    default:
        bytes.replace(at, extreme.size(), extreme);
    }
}

std::vector<std::string> damagedCopies(const std::string& sample) {
    std::vector<std::string> copies;
    for (std::size_t length = 0; length < sample.size(); length += sample.size() / MOST_CUTS + 1) {
        copies.push_back(sample.substr(0, length));
    }
    std::mt19937 random(20190301);
    for (int i = 0; i < CORRUPTED_COPIES; ++i) {
        std::string& copy = copies.emplace_back(sample);
        for (int wounds = 1 + i % 3; wounds > 0 && !copy.empty(); --wounds) {
            corrupt(copy, random);
        }
    }
    return copies;
}

long peakMemoryKib() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

void expectSurvivesCorruption(const std::string& sample, const std::function<void(const std::string&)>& parse,
                              const std::vector<std::string>& statedErrors) {
    ASSERT_NO_THROW(parse(sample)) << "The sample itself is not valid";

    for (const std::string& copy : damagedCopies(sample)) {
        const long memoryBefore = peakMemoryKib();
        try {
            parse(copy);
        } catch (const std::exception& error) {
            const std::string_view text = error.what();
            ASSERT_TRUE(std::ranges::any_of(statedErrors, [&](const auto& stated) { return text.starts_with(stated); }))
                << "Unexpected error \"" << text << "\" for " << testing::PrintToString(copy);
        }
        ASSERT_LT(peakMemoryKib() - memoryBefore, MOST_GROWTH_KIB) << "for " << testing::PrintToString(copy);
    }
}

} // namespace Testing
