#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/function.h"

#include <cstdint>

namespace Tamrix {

namespace Io {
class BinaryInputStream;
}

/// Turns the English texts of the user interface into the chosen language. It takes no lock.
///
/// A table is a CSV text. Its first row names the languages of the columns; each further row holds an English text
/// and then its translations. Of two rows for one text, the one read later counts.
class TAMRIXLIB_API TranslationTable : public Object {
public:
    using Callback = Function<void(const TranslationTable&)>;

    TranslationTable();

    /// The table of the process.
    static TranslationTable& getInstance();
    /// For the library's shut-down. The next getInstance starts afresh.
    static void resetInstance();

    const String& getCurrentLanguage() const { return currentLanguage; }
    /// Every language that a table has named, sorted. Valid until the next table is read.
    ArrayView<const String> getLanguageList() const { return languages; }

    /// The key itself when the current language has no text for it.
    String getLocalized(const String& key) const;

    void registerFile(const Io::Path& path);
    /// The bytes are not copied: they are read again at every switch.
    void registerResource(ArrayView<const uint8_t> bytes);

    /// Calls the callback now, and after every change for as long as the caller keeps the Function.
    void registerCallback(const Callback& callback);

    /// Reads all tables again, files before resources, and runs the callbacks.
    void switchLanguage(const String& language);

private:
    struct Entry {
        String key;
        String value;
    };

    void readTable(AutoPtr<Io::BinaryInputStream>&& stream);
    void readTableFile(const Io::Path& path);
    void readTableResource(ArrayView<const uint8_t> bytes);
    /// Takes note of the languages, and returns the column of the current one.
    int readHeader(const Stack<String>& header);
    String& findOrInsertEntry(const String& key);
    void addCallback(const Callback::Weak& callback);
    void notifyCallbacks();

    Stack<String> languages;
    String currentLanguage;
    /// Sorted by key.
    Stack<Entry> entries;
    Stack<Io::Path> registeredFiles;
    Stack<ArrayView<const uint8_t>> registeredResources;
    Stack<Callback::Weak> callbacks;
};

} // namespace Tamrix
