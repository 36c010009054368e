#include "standins/engine/src/scenefile/numbers.h"

#include "tamrixlib/common/exception.h"

#include <charconv>

namespace Tamrix::SceneFile {
namespace {

template <typename T>
Stack<T> readNumbers(const String& text, const String& what) {
    const std::string bytes = text.toStdString();
    Stack<T> numbers;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    const auto skipBlanks = [&] {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\t' || *at == '\r')) {
            ++at;
        }
    };
    for (skipBlanks(); at != end; skipBlanks()) {
        T value{};
        const auto [next, error] = std::from_chars(at, end, value);
        const bool isNumber = error == std::errc() && (std::is_integral_v<T> || !std::isnan(double(value)));
        if (!isNumber || (next != end && *next != ' ' && *next != '\n' && *next != '\t' && *next != '\r')) {
            throw Exception(what + u": \"" +
                            String::fromAscii(std::string_view(at, std::min<std::size_t>(end - at, 20))) +
                            u"\" is not a number");
        }
        numbers.push(value);
        at = next;
    }
    return numbers;
}

} // namespace

void NumberText::separate() {
    if (!text.empty()) {
        text += ' ';
    }
}

NumberText& NumberText::operator<<(const float value) {
    separate();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    text.append(buffer, result.ptr);
    return *this;
}

NumberText& NumberText::operator<<(const int value) {
    separate();
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    text.append(buffer, result.ptr);
    return *this;
}

Stack<float> readFloats(const String& text, const String& what) {
    return readNumbers<float>(text, what);
}

Stack<int> readInts(const String& text, const String& what) {
    return readNumbers<int>(text, what);
}

Stack<float> readFloats(const String& text, const int count, const String& what) {
    Stack<float> numbers = readNumbers<float>(text, what);
    if (numbers.size() != count) {
        throw Exception(what + u": " + toStr(count) + u" numbers expected, " + toStr(numbers.size()) + u" found");
    }
    return numbers;
}

} // namespace Tamrix::SceneFile
