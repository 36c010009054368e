#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

/// Reads arguments such as `--render:quality=high:passes=4`. Registered objects must outlive what they are added to.
namespace Tamrix::CommandLine {

/// Selected by `-name` or `--name`, with either of its names.
class TAMRIXLIB_API Argument : public Polymorphic {
public:
    Argument(String shortName, String longName) : shortName(std::move(shortName)), longName(std::move(longName)) {}

    /// Reads the element at the index, and any that belong to it. Returns the index of the last one it consumed.
    virtual std::int64_t parseInput(ArrayView<const String> input, std::int64_t index) = 0;
    virtual void printHelp(std::ostream& output) const = 0;

    /// The text between the dashes and the first colon, if there is any.
    static Optional<String> extractName(const String& text);

    const String shortName;
    const String longName;
};

/// One of the colon-separated parts behind a switch.
class TAMRIXLIB_API SubArgument : public Polymorphic {
public:
    explicit SubArgument(String name) : name(std::move(name)) {}

    /// Gets the whole part, such as `quality=high`.
    virtual void parse(const String& argument) = 0;
    virtual void printHelp(std::ostream& output) const = 0;

    /// The text before the first equals sign; nothing for an empty text.
    static Optional<String> extractName(const String& text);

    const String name;
};

/// An argument of one element, with optional sub-arguments.
class TAMRIXLIB_API SwitchArgument : public Argument {
public:
    using Argument::Argument;

    void addSubArgument(SubArgument& subArgument) { subArguments.push(&subArgument); }
    bool isPresent() const { return present; }

    std::int64_t parseInput(ArrayView<const String> input, std::int64_t index) override;
    void printHelp(std::ostream& output) const override;

private:
    Stack<SubArgument*> subArguments;
    bool present = false;
};

class TAMRIXLIB_API Parser {
public:
    /// One level of indentation in the help.
    static const String GAP;

    /// The arguments of a program without its name.
    static Stack<String> wrapInputWindows(int count, const char16_t* const* values);

    /// The same from UTF-8, also without the process serial number that the Finder passes.
    static Stack<String> wrapInputMac(int count, const char* const* values);

    void addArgument(Argument& argument) { arguments.push(&argument); }

    /// Throws an Exception at the first name that is not registered.
    void parseInput(ArrayView<const String> input);

    /// The elements of the last input that were not switches.
    const Stack<String>& getFreeArguments() const { return freeArguments; }

    void printHelp(std::ostream& output) const;

private:
    Stack<Argument*> arguments;
    Stack<String> freeArguments;
};

} // namespace Tamrix::CommandLine
