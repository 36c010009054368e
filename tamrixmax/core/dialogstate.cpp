#include "tamrixmax/core/dialogstate.h"

namespace Tamrix {
namespace {

/// The entries that the file names.
constexpr std::pair<int, const char16_t*> ENTRY_NAMES[] = {
    {VFB_TAB_STATE, u"VfbTabState"},
    {TOOLBAR_VERSION, u"ToolbarVersion"},
};

String nameOf(const int key) {
    for (const auto& [named, name] : ENTRY_NAMES) {
        if (named == key) {
            return name;
        }
    }
    return toStr(key);
}

/// False for a name that is neither an entry's name nor a number.
bool findKey(const String& name, int& key) {
    for (const auto& [named, entryName] : ENTRY_NAMES) {
        if (name == entryName) {
            key = named;
            return true;
        }
    }
    return fromStr(name, key);
}

String quote(String text) {
    text.replaceAll(u"\\", u"\\\\");
    text.replaceAll(u"\"", u"\\\"");
    text.replaceAll(u"\n", u"\\n");
    return u"\"" + text + u'"';
}

/// The quoted texts of a line. One that is never closed does not count.
Stack<String> readQuoted(const String& line) {
    Stack<String> texts;
    Optional<String> open;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == u'"' && open) {
            texts.push(*std::exchange(open, {}));
        } else if (line[i] == u'"') {
            open = String();
        } else if (open && line[i] == u'\\' && ++i < line.size()) {
            open->append(line[i] == u'n' ? u'\n' : line[i]);
        } else if (open) {
            open->append(line[i]);
        }
    }
    return texts;
}

} // namespace

Optional<String> DialogState::get(const int key) const {
    const auto entry = entries.find(key);
    return entry != entries.end() ? entry->second : Optional<String>();
}

void DialogState::set(const int key, const String& text) {
    entries[key] = text;
}

String DialogState::toText() const {
    String text = u"# Tamrix system-wide settings - dialog status, etc.\n";
    for (const auto& [key, value] : entries) {
        text += quote(nameOf(key)) + u" = " + quote(value) + u'\n';
    }
    return text;
}

DialogState DialogState::fromText(const String& text, Stack<int>* const damagedLines) {
    DialogState state;
    int number = 0;
    for (const String& line : text.explode(u"\n")) {
        ++number;
        const Stack<String> fields = readQuoted(line);
        if (int key = 0; line.startsWith(u"\"") && fields.size() == 2 && findKey(fields[0], key)) {
            state.set(key, fields[1]);
        } else if (damagedLines && !line.trimmed().isEmpty() && !line.startsWith(u"#")) {
            damagedLines->push(number);
        }
    }
    return state;
}

} // namespace Tamrix
