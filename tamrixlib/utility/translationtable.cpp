#include "tamrixlib/utility/translationtable.h"

#include "tamrixlib/io/csv.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/memorystream.h"

#include <algorithm>

namespace Tamrix {

namespace {

constexpr const char16_t* KEY_LANGUAGE = u"English";
constexpr int NO_COLUMN = std::numeric_limits<int>::max();

constinit AutoPtr<TranslationTable> instance;

} // namespace

TranslationTable::TranslationTable() : languages{KEY_LANGUAGE}, currentLanguage(KEY_LANGUAGE) {}

TranslationTable& TranslationTable::getInstance() {
    if (!instance) {
        instance = makeAuto<TranslationTable>();
    }
    return *instance;
}

void TranslationTable::resetInstance() {
    instance.reset();
}

String TranslationTable::getLocalized(const String& key) const {
    const Entry* found = std::ranges::lower_bound(entries, key, {}, &Entry::key);
    return found != entries.end() && found->key == key && !found->value.isEmpty() ? found->value : key;
}

void TranslationTable::registerFile(const Io::Path& path) {
    registeredFiles.push(path);
    readTableFile(path);
    notifyCallbacks();
}

void TranslationTable::registerResource(const ArrayView<const uint8_t> bytes) {
    registeredResources.push(bytes);
    readTableResource(bytes);
    notifyCallbacks();
}

void TranslationTable::registerCallback(const Callback& callback) {
    addCallback(callback);
    callback(*this);
}

void TranslationTable::switchLanguage(const String& language) {
    if (language == currentLanguage) {
        return;
    }
    currentLanguage = language;
    entries.truncate(0);
    for (const Io::Path& path : registeredFiles) {
        readTableFile(path);
    }
    for (const ArrayView<const uint8_t> bytes : registeredResources) {
        readTableResource(bytes);
    }
    notifyCallbacks();
}

void TranslationTable::readTable(AutoPtr<Io::BinaryInputStream>&& stream) {
    Io::CsvReader reader(makeAuto<Io::TextInputStream>(std::move(stream), Io::TextEncoding::AUTODETECT,
                                                       Io::TextInputStream::Open::NORMALIZE_NEWLINES));
    const Optional<Stack<String>> header = reader.readRow();
    if (!header) {
        return;
    }
    const int column = readHeader(*header);
    while (const Optional<Stack<String>> row = reader.readRow()) {
        if (!row->isEmpty()) {
            findOrInsertEntry(row->front()) = column < row->size() ? (*row)[column] : String();
        }
    }
}

void TranslationTable::readTableFile(const Io::Path& path) {
    readTable(makeAuto<Io::FileInputStream>(path));
}

void TranslationTable::readTableResource(const ArrayView<const uint8_t> bytes) {
    readTable(makeAuto<Io::MemoryInputStream>(bytes));
}

int TranslationTable::readHeader(const Stack<String>& header) {
    int column = NO_COLUMN;
    for (int i = 1; i < header.size(); ++i) {
        if (!languages.contains(header[i])) {
            languages.push(header[i]);
        }
        if (header[i] == currentLanguage) {
            column = i;
        }
    }
    std::ranges::sort(languages);
    return column;
}

String& TranslationTable::findOrInsertEntry(const String& key) {
    Entry* found = std::ranges::lower_bound(entries, key, {}, &Entry::key);
    if (found != entries.end() && found->key == key) {
        return found->value;
    }
    return entries.insert(static_cast<int>(found - entries.begin()), {key, {}}).value;
}

void TranslationTable::addCallback(const Callback::Weak& callback) {
    Callback::Weak* slot = std::ranges::find_if(callbacks, &Callback::Weak::isExpired);
    if (slot != callbacks.end()) {
        *slot = callback;
    } else {
        callbacks.push(callback);
    }
}

void TranslationTable::notifyCallbacks() {
    // A callback that rebuilds a window registers others. Those are called as they register, not again here.
    for (const auto registered = callbacks; const Callback::Weak& weak : registered) {
        if (const Callback callback = weak.lock()) {
            callback(*this);
        }
    }
}

} // namespace Tamrix
