#include "standins/engine/src/settings/choicenames.h"
#include "standins/engine/src/settings/typenames.h"
#include "standins/engine/src/settings/valuetext.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/platform/winapi.h"

#include <engine/conf.h>
#include <engine/propertydescriptor.h>
#include <windows/files.h>
#include <windows/handles.h>

namespace Tamrix::Conf {
namespace {

struct Assignment {
    PropertyId id;
    Property value;
};

/// A choice is read by its name or by its number.
Optional<Property> readSetting(const String& text, const PropertyDescriptor& setting) {
    const std::int64_t choice = Detail::stringToValue(text.trimmed(), Engine::getChoiceNames(setting.id));
    return choice != Detail::UNKNOWN_ENUM_VALUE ? Optional<Property>(int(choice))
                                                : Engine::readValue(text, setting.type);
}

String writeSetting(const Property& value, const PropertyDescriptor& setting) {
    const Detail::EnumTableView choices = Engine::getChoiceNames(setting.id);
    return choices.isEmpty() ? Engine::writeValue(value) : Detail::valueToString(value.asInt(), choices);
}

Assignment parseLine(const String& line, const int lineNumber) {
    const auto fault = [&](const String& reason) {
        return Exception(u"Line " + toStr(lineNumber) + u": " + reason + u": " + line);
    };

    const int equals = line.findFirstOf(u'=');
    const int blank = line.findFirstOf(u" \t");
    if (equals == String::nPos || blank > equals) {
        throw fault(u"Expected [type] [name] = [value]");
    }
    const PropertyDescriptor* descriptor = PropertyDescriptor::find(line.getSubstr(blank, equals - blank).trimmed());
    if (!descriptor) {
        throw fault(u"Unknown setting");
    }
    const String typeName = Engine::getTypeName(descriptor->type);
    if (!line.getSubstr(0, blank).equalsIgnoringCase(typeName)) {
        throw fault(u"The setting has the type " + typeName);
    }
    const Optional<Property> value = readSetting(line.getSubstr(equals + 1), *descriptor);
    if (!value) {
        throw fault(u"Not a value of the type " + typeName);
    }
    return {descriptor->id, descriptor->clamp(*value)};
}

/// Why a file that could not be read cannot be, in the system's words where it has them; else what the reading said.
String whyUnreadable(const Io::Path& file, const String& failure) {
    if (Io::dirExists(file)) {
        return u"It is a folder, not a file.";
    }
    const HANDLE handle = CreateFileW(file.platformStr().cStr(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? u"The file does not exist."
                                                                              : WinApi::getErrorMessage(error);
    }
    CloseHandle(handle);
    return failure;
}

} // namespace

String getDefaultFileName() {
    return u"default-" + toHexStr(PropertyDescriptor::getTableHash(), false) + u".conf";
}

String write(const Abstract::Settings& settings, const PropertyFilter& filter) {
    String text = u"# Tamrix settings\n";
    for (const PropertyDescriptor& row : PropertyDescriptor::getAll()) {
        if (!filter || filter(row.id)) {
            const String value = writeSetting(row.clamp(settings.get(row.id)), row);
            text += Engine::getTypeName(row.type) + u' ' + row.key + u" = " + value + u'\n';
        }
    }
    return text;
}

void parse(Abstract::Settings& settings, const String& text) {
    Stack<Assignment> assignments;
    int lineNumber = 0;
    for (String& line : text.explode(u"\n")) {
        ++lineNumber;
        line.trim();
        if (!line.isEmpty() && line.front() != u'#') {
            assignments.push(parseLine(line, lineNumber));
        }
    }
    for (const Assignment& assignment : assignments) {
        settings.set(assignment.id, assignment.value);
    }
}

void save(const Abstract::Settings& settings, const Io::Path& file, const PropertyFilter& filter) {
    Io::replaceTextFile(file, write(settings, filter), Io::TextEncoding::UTF8);
}

void load(Abstract::Settings& settings, const Io::Path& file) {
    const Expected<String> text = Io::readTextFile(file);
    if (!text) {
        throw Exception(u"Cannot read the settings file '" + file.shownStr() + u"': " +
                        whyUnreadable(file, text.error()));
    }
    parse(settings, *text);
}

} // namespace Tamrix::Conf
