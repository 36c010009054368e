#pragma once

// Numbers of a scene file as text: floats are written in their shortest form that reads back to the same bits.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <string>

namespace Tamrix::SceneFile {

/// A list of numbers separated by single spaces.
class NumberText {
public:
    NumberText& operator<<(float value);
    NumberText& operator<<(int value);

    String take() { return String::fromAscii(std::exchange(text, {})); }

private:
    void separate();

    std::string text;
};

/// Throws an Exception that names `what` unless the whole text is numbers. Infinities count; NaN does not.
Stack<float> readFloats(const String& text, const String& what);
Stack<int> readInts(const String& text, const String& what);

/// Throws an Exception that names `what` unless the text holds exactly `count` numbers.
Stack<float> readFloats(const String& text, int count, const String& what);

} // namespace Tamrix::SceneFile
