// String and Stack against the standard library's own.

#include "benchmarks/budget.h"
#include "tamrixlib/containers/string.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace Bench {

namespace {

using benchmark::DoNotOptimize;
using Tamrix::Stack;
using Tamrix::String;

constexpr double RATIO = 1.5;
constexpr int REPEATS = 200000;
constexpr int TEXT_LENGTH = 64;
constexpr int LIST_LENGTH = 1000;

/// Runs one operation over and over on each of two equal values.
template <typename TOurs, typename TStandard, typename TOperation>
Budget compare(const std::string& name, const TOurs& ours, const TStandard& standard, const TOperation& operation) {
    const auto repeatedOn = [operation](const auto& value) {
        return timed([operation, value, twin = value] {
            for (int i = 0; i < REPEATS; ++i) {
                DoNotOptimize(operation(value, twin));
            }
        });
    };
    return {name, RATIO, [=] { return Trials{repeatedOn(ours), repeatedOn(standard)}; }, 15};
}

template <typename TOperation>
Budget onTexts(const std::string& name, const TOperation& operation) {
    return compare("String: " + name, String(u'x', TEXT_LENGTH), std::u16string(TEXT_LENGTH, u'x'), operation);
}

template <typename TOperation>
Budget onLists(const std::string& name, const TOperation& operation) {
    return compare("Stack: " + name, Stack<int>(LIST_LENGTH, 1), std::vector<int>(LIST_LENGTH, 1), operation);
}

constexpr auto COPY = [](const auto& value, const auto&) { return value; };
constexpr auto COMPARE = [](const auto& value, const auto& twin) { return value == twin; };

constexpr auto APPEND_TEXT = []<typename T>(const T& text, const T&) {
    T result;
    for (int i = 0; i < 16; ++i) {
        result += text;
        result += u'/';
    }
    return result;
};

constexpr auto APPEND_ITEMS = []<typename T>(const T& items, const T&) {
    T result;
    for (const int item : items) {
        result.push_back(item);
    }
    return result;
};

const Registered BUDGETS[] = {
    onTexts("append", APPEND_TEXT),  onTexts("copy", COPY), onTexts("compare", COMPARE),
    onLists("append", APPEND_ITEMS), onLists("copy", COPY), onLists("compare", COMPARE),
};

} // namespace

} // namespace Bench
