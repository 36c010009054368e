#include "tamrixlib/io/path.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/platform/ownedhandle.h"

#include <windows/crtfiles.h>
#include <windows/directories.h>
#include <windows/files.h>
#include <windows/paths.h>

#include <algorithm>

namespace Tamrix {

Exception Exception::fileAccess(const Io::Path& path) {
    return Exception(u"Cannot open/read/write file '" + path.genericStr() + u"'");
}

} // namespace Tamrix

namespace Tamrix::Io {

namespace {

constexpr std::u16string_view LONG_PATH_PREFIX = u"//?/";
/// Stands for the first slash of a network path behind the long-path prefix.
constexpr std::u16string_view LONG_NETWORK_PREFIX = u"UNC";
constexpr int MAX_LONG_PATH = 32767;

int nameStart(const String& text) {
    const int slash = text.findLastOf(u'/');
    return slash == String::nPos ? 0 : slash + 1;
}

/// The end of the text when there is no extension.
int extensionDot(const String& text) {
    const int dot = text.findLastOf(u'.');
    return dot != String::nPos && dot > nameStart(text) ? dot : text.size();
}

bool startsWithDrive(const std::u16string_view text) {
    const auto isLetter = [](const char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    return text.size() >= 2 && isLetter(text[0]) && text[1] == u':';
}

/// The length of the "//server/share/" or "UNC/server/share/" with which the text begins, or 0.
size_t networkRootLength(const std::u16string_view text) {
    const size_t serverStart = text.starts_with(u"//") ? 2 : text.starts_with(u"UNC/") ? 4 : 0;
    const size_t serverEnd = serverStart == 0 ? text.npos : text.find(u'/', serverStart);
    if (serverEnd == text.npos) {
        return 0;
    }
    return std::min(text.find(u'/', serverEnd + 1), text.size() - 1) + 1;
}

/// The length of the part that ".." cannot leave: a drive, a share or a slash, each possibly behind the long-path
/// prefix.
size_t rootLength(const std::u16string_view text) {
    const size_t prefix = text.starts_with(LONG_PATH_PREFIX) ? LONG_PATH_PREFIX.size() : 0;
    const std::u16string_view rest = text.substr(prefix);
    if (startsWithDrive(rest)) {
        return prefix + (rest.substr(2).starts_with(u'/') ? 3 : 2);
    }
    if (const size_t network = networkRootLength(rest)) {
        return prefix + network;
    }
    return prefix + (rest.starts_with(u'/') ? 1 : 0);
}

String rootOf(const String& text) {
    return String(text.view().substr(0, rootLength(text.view())));
}

String normalizeLexically(const String& text) {
    String root = rootOf(text);
    const String remainder = text.getSubstr(root.size());
    if (remainder.findFirstOf(u":?") != String::nPos) {
        // A data stream or a device: its parts are no folders.
        return text;
    }
    if (root == u"/") {
        const String workingRoot = rootOf(workingDirectory().genericStr());
        root = workingRoot.endsWith(u"/") ? workingRoot : workingRoot + u'/';
    }

    Stack<String> kept;
    for (String& component : remainder.explode(u"/", String::ExplodeMode::DROP_EMPTY)) {
        if (component == u"..") {
            kept.truncate(std::max(kept.size() - 1, 0));
        } else if (component != u".") {
            kept.push(std::move(component));
        }
    }
    const bool endsWithSeparator = remainder.endsWith(u"/") && !kept.isEmpty();
    return root + String::join(kept, u"/") + (endsWithSeparator ? u"/" : u"");
}

/// In generic form, behind the long-path prefix. Empty when the file cannot be opened.
String queryFinalPath(const Path& path) {
    const HANDLE file =
        CreateFileW(path.platformStr().cStr(), 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    const Detail::OwnedHandle owned = Detail::OwnedHandle::adopt(file);
    char16_t buffer[MAX_LONG_PATH];
    const DWORD length = GetFinalPathNameByHandleW(file, buffer, MAX_LONG_PATH - 1, FILE_NAME_NORMALIZED);
    return length > 0 && length < MAX_LONG_PATH - 1 ? Path(String(buffer)).genericStr() : String();
}

} // namespace

const char16_t* const Path::NATIVE_SEPARATOR = u"\\";

Path::Path(const String& text) : Path(String(text)) {}

Path::Path(String&& text) : generic(std::move(text)) {
    std::ranges::replace(generic, u'\\', u'/');
}

String Path::nativeStr() const {
    String native = generic;
    std::ranges::replace(native, u'/', u'\\');
    return native;
}

String::CharBuffer<char16_t> Path::platformStr() const {
    return nativeStr().toUtf16();
}

String Path::shownStr() const {
    return String::fromUtf8(WindowsStandin::realPath(nativeStr().view()));
}

void Path::clear() {
    generic.clear();
}

bool Path::operator==(const Path& other) const {
    return generic.equalsIgnoringCase(other.generic);
}

bool Path::operator<(const Path& other) const {
    return generic.toLowerCaseCopy() < other.generic.toLowerCaseCopy();
}

Path& Path::operator/=(const Path& other) {
    const bool needsSeparator = !other.isEmpty() && !isEmpty() && generic.back() != u'/';
    generic += needsSeparator ? u"/" + other.generic : other.generic;
    return *this;
}

Path& Path::operator/=(const String& other) {
    return *this /= Path(other);
}

Path Path::operator/(const Path& other) const {
    Path joined = *this;
    joined /= other;
    return joined;
}

Path Path::operator/(const String& other) const {
    return *this / Path(other);
}

String Path::fileName(const Flags<SplitFlag> flags) const {
    const int start = nameStart(generic);
    const bool namesServer = start == 2 && generic.front() == u'/';
    if (namesServer) {
        return {};
    }
    const int end = flags.has(SplitFlag::WITHOUT_EXTENSION) ? extensionDot(generic) : generic.size();
    return generic.getSubstr(start, end - start);
}

String Path::extension() const {
    return generic.getSubstr(std::min(extensionDot(generic) + 1, generic.size()));
}

Path Path::parentDirectory() const {
    const int slash = generic.findLastOf(u'/');
    if (slash == String::nPos) {
        return {};
    }
    const int shortest = generic.startsWith(u"//") ? generic.findFirstOf(u'/', 2) : 1;
    return Path(generic.getSubstr(0, std::max(slash, shortest)));
}

std::tuple<Path, String, String> Path::split(const Flags<SplitFlag> flags) const {
    return {parentDirectory(), fileName(flags), extension()};
}

bool Path::isAbsolute() const {
    return !PathIsRelativeW(platformStr().cStr());
}

Path Path::normalized() const {
    const String finalPath = queryFinalPath(*this);
    if (finalPath.view().size() <= LONG_PATH_PREFIX.size()) {
        return Path(normalizeLexically(generic));
    }
    if (generic.view().starts_with(LONG_PATH_PREFIX)) {
        return Path(finalPath);
    }
    const String plain(finalPath.view().substr(LONG_PATH_PREFIX.size()));
    return Path(plain.startsWith(u"UNC/") ? u"/" + String(plain.view().substr(LONG_NETWORK_PREFIX.size())) : plain);
}

Path Path::getRelativeTo(const Path& base) const {
    if (!isAbsolute() || !base.isAbsolute()) {
        return *this;
    }
    const Stack<String> own = normalizeLexically(generic).explode(u"/");
    const Stack<String> bases = normalizeLexically(base.generic).explode(u"/");

    // The last component of each names a file and is never compared.
    const int comparable = std::min(own.size(), bases.size()) - 1;
    int common = 0;
    while (common < comparable && own[common].equalsIgnoringCase(bases[common])) {
        ++common;
    }
    // The two empty components before a server's name are common to all network paths, but lead nowhere.
    const int rootComponents = own.size() > 2 && own[0].isEmpty() && own[1].isEmpty() ? 4 : 1;
    if (common < rootComponents) {
        return *this;
    }

    String relative;
    for (int i = common; i < bases.size() - 1; ++i) {
        relative << u".." << NATIVE_SEPARATOR;
    }
    return Path(relative + String::join(own.view().subView(common), u"/"));
}

Path changeExtension(const Path& path, const String& extension) {
    const String stem = path.fileName(Path::SplitFlag::WITHOUT_EXTENSION);
    return path.parentDirectory() / (extension.isEmpty() ? stem : stem + u'.' + extension);
}

Path workingDirectory() {
    char16_t buffer[MAX_LONG_PATH];
    return Path(String(_wgetcwd(buffer, MAX_LONG_PATH)));
}

} // namespace Tamrix::Io
