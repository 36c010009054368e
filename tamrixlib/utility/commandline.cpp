#include "tamrixlib/utility/commandline.h"

#include "tamrixlib/common/exception.h"

#include <algorithm>
#include <ostream>

namespace Tamrix::CommandLine {

const String Parser::GAP = u"    ";

Optional<String> Argument::extractName(const String& text) {
    if (!text.startsWith(u"-")) {
        return {};
    }
    const int start = text.startsWith(u"--") ? 2 : 1;
    const String name = text.getSubstr(start, text.findFirstOf(u':', start) - start);
    return name.isEmpty() ? Optional<String>() : name;
}

Optional<String> SubArgument::extractName(const String& text) {
    return text.isEmpty() ? Optional<String>() : text.getSubstr(0, text.findFirstOf(u'='));
}

std::int64_t SwitchArgument::parseInput(const ArrayView<const String> input, const std::int64_t index) {
    const Stack<String> parts = input[index].explode(u":", String::ExplodeMode::KEEP_EMPTY);
    present = true;
    for (const String& part : parts.view().subView(1)) {
        const Optional<String> name = SubArgument::extractName(part);
        if (!name) {
            throw Exception(u"Missing sub-argument name in " + extractName(parts.front()).value().quoted() + u".");
        }
        const auto found = std::ranges::find(subArguments, *name, &SubArgument::name);
        if (found == subArguments.end()) {
            throw Exception(u"Sub-argument " + name->quoted() + u" is not being recognized.");
        }
        (*found)->parse(part);
    }
    return index;
}

void SwitchArgument::printHelp(std::ostream& output) const {
    for (const SubArgument* subArgument : subArguments) {
        output << Parser::GAP << Parser::GAP << ':' << subArgument->name;
        subArgument->printHelp(output);
        output << std::endl;
    }
}

Stack<String> Parser::wrapInputWindows(const int count, const char16_t* const* values) {
    Stack<String> input;
    for (int i = 1; i < count; ++i) {
        input.push(values[i]);
    }
    return input;
}

Stack<String> Parser::wrapInputMac(const int count, const char* const* values) {
    const bool hasSerialNumber = count >= 2 && std::string_view(values[1]).starts_with("-psn");
    Stack<String> input;
    for (int i = hasSerialNumber ? 2 : 1; i < count; ++i) {
        input.push(String::fromUtf8(values[i]));
    }
    return input;
}

void Parser::parseInput(const ArrayView<const String> input) {
    freeArguments.clear();
    for (std::int64_t i = 0; i < input.size(); ++i) {
        const Optional<String> name = Argument::extractName(input[i]);
        if (!name) {
            freeArguments.push(input[i]);
            continue;
        }
        const auto found = std::ranges::find_if(arguments, [&name](const Argument* argument) {
            return argument->shortName == *name || argument->longName == *name;
        });
        if (found == arguments.end()) {
            throw Exception(u"Argument " + name->quoted() + u" is not being recognized.");
        }
        i = (*found)->parseInput(input, i);
    }
}

void Parser::printHelp(std::ostream& output) const {
    for (const Argument* argument : arguments) {
        Stack<String> names;
        if (!argument->shortName.isEmpty()) {
            names.push(u"-" + argument->shortName);
        }
        if (!argument->longName.isEmpty()) {
            names.push(u"--" + argument->longName);
        }
        output << GAP << String::join(names, u", ") << std::endl;
        argument->printHelp(output);
        output << std::endl;
    }
}

} // namespace Tamrix::CommandLine
