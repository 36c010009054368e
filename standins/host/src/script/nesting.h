#pragma once

#include "standins/host/src/script/error.h"

namespace HostStandin::Script {

/// Counts one level of recursion, so that a runaway script ends in an error and not in a stack overflow.
class Nesting {
public:
    Nesting(int& depth, const int limit, const int line) : depth(depth) {
        check(depth + 1, limit, line);
        ++depth;
    }
    ~Nesting() { --depth; }

    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

    static void check(const int depth, const int limit, const int line) {
        if (depth > limit) {
            throw Error{"the script is nested too deeply", line};
        }
    }

private:
    int& depth;
};

} // namespace HostStandin::Script
