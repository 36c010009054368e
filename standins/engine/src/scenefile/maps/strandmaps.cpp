#include "standins/engine/src/scenefile/maps/strandmaps.h"

#include "standins/engine/src/scenefile/numbers.h"
#include "standins/engine/src/scenefile/xmlmaps.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/shadecontext.h>

#include <cmath>

namespace Tamrix::SceneFile {
namespace {

/// What such a map answers for a strand that it has no entry for, as the application's does.
const Rgb INVALID = Rgb(1.f, 0.f, 0.f);

/// The bytes that open a data file in UTF-8.
constexpr const char* BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// The entries of a child: its one "value", or a "dataFile" beside the scene file with an entry on each line. Each
/// entry has `width` numbers.
Stack<Stack<float>> readEntries(const XmlReaderNode& parent, const String& name, const int width,
                                const MapReading& reading) {
    const XmlReaderNode* const element = parent.getChild(name);
    if (!element) {
        fail(parent, u"\"" + name + u"\" is missing");
    }
    Stack<Stack<float>> entries;
    if (const Optional<String> value = childText(*element, u"value")) {
        entries.push(readFloats(*value, width, describePlace(*element) + u"/value"));
        return entries;
    }
    const Optional<String> file = childText(*element, u"dataFile");
    if (!file || file->trimmed().isEmpty()) {
        fail(*element, u"holds neither a value nor a data file");
    }
    const Io::Path named(file->trimmed());
    const Io::Path path = named.isAbsolute() ? named : reading.folder / named;
    const Expected<Array<std::uint8_t>> bytes = Io::readBinaryFile(path);
    if (!bytes) {
        fail(*element, u"the data file " + named.shownStr() + u" cannot be read: " + bytes.error());
    }
    std::string_view content(reinterpret_cast<const char*>(bytes->data()), std::size_t(bytes->size()));
    if (content.starts_with(BYTE_ORDER_MARK)) {
        content.remove_prefix(std::string_view(BYTE_ORDER_MARK).size());
    }
    std::int64_t line = 0;
    while (true) {
        const std::size_t end = content.find('\n');
        const String entry = String::fromUtf8(content.substr(0, end));
        entries.push(readFloats(entry, width, file->trimmed() + u" line " + toStr(line + 1)));
        ++line;
        if (end == std::string_view::npos) {
            break;
        }
        content.remove_prefix(end + 1);
    }
    return entries;
}

XmlWriterNode copyOf(const XmlReaderNode& element) {
    XmlWriterNode copy(element.getName(), element.getValue());
    element.enumerateAttributes([&](const String& name, const String& value) { copy.addAttribute(name, value); });
    element.enumerateChildren([&](const XmlReaderNode& child) { copy.addTree(child); });
    return copy;
}

/// Its own description, which it gives again when the scene is written anew.
class StrandMapBase : public Abstract::Map {
public:
    explicit StrandMapBase(const XmlReaderNode& element) : description(copyOf(element).toString(false)) {}

    Optional<XmlWriterNode> exportXml(IResourceManager&) const override {
        const XmlReaderNode document(description);
        return copyOf(*document.getFirstChild());
    }

    Dir evalBump(IShadeContext&, MapEvalCache*) const override { return Dir::ZERO; }
    String getName() const override { return u"Hair and Fur helper map"; }

protected:
    /// The application numbers the strands by the hit's face index.
    static std::int64_t strandOf(const IShadeContext& context) {
        return std::int64_t(std::uint32_t(context.getFaceIndex()));
    }

    /// One entry stands for all strands.
    template <typename T>
    static const T* entryOf(const Stack<T>& entries, const std::int64_t strand) {
        if (entries.size() == 1) {
            return &entries[0];
        }
        return strand < entries.size() ? &entries[strand] : nullptr;
    }

private:
    String description;
};

class StrandValueMap final : public StrandMapBase {
public:
    StrandValueMap(const XmlReaderNode& element, const MapReading& reading) : StrandMapBase(element) {
        for (const Stack<float>& entry : readEntries(element, u"strands", 1, reading)) {
            values.push(entry[0]);
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const float* const v = entryOf(values, strandOf(context));
        return v && std::isfinite(*v) ? Rgb(*v, *v, *v) : INVALID;
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const float* const v = entryOf(values, strandOf(context));
        return v && std::isfinite(*v) ? *v : 0.f;
    }

private:
    Stack<float> values;
};

class StrandColorMap final : public StrandMapBase {
public:
    StrandColorMap(const XmlReaderNode& element, const MapReading& reading)
        : StrandMapBase(element),
          tips(readColors(element, u"tips", reading)),
          roots(readColors(element, u"roots", reading)) {}

    /// From the root's colour at 0 along the first channel's W to the tip's at 1.
    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const std::int64_t strand = strandOf(context);
        const Rgb* const tip = entryOf(tips, strand);
        const Rgb* const root = entryOf(roots, strand);
        if (!tip || !root) {
            return INVALID;
        }
        const float w = context.getUvw(0).z;
        const Rgb result(w * tip->r + (1.f - w) * root->r, w * tip->g + (1.f - w) * root->g,
                         w * tip->b + (1.f - w) * root->b);
        return std::isfinite(result.r) && std::isfinite(result.g) && std::isfinite(result.b) ? result : INVALID;
    }

    float evalMono(IShadeContext&, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return 0.f;
    }

private:
    static Stack<Rgb> readColors(const XmlReaderNode& element, const String& name, const MapReading& reading) {
        Stack<Rgb> colors;
        for (const Stack<float>& entry : readEntries(element, name, 3, reading)) {
            colors.push(Rgb(entry[0], entry[1], entry[2]));
        }
        return colors;
    }

    Stack<Rgb> tips;
    Stack<Rgb> roots;
};

} // namespace

SharedPtr<Abstract::Map> readStrandValueMap(const XmlReaderNode& element, const MapReading& reading) {
    return makeShared<StrandValueMap>(element, reading);
}

SharedPtr<Abstract::Map> readStrandColorMap(const XmlReaderNode& element, const MapReading& reading) {
    return makeShared<StrandColorMap>(element, reading);
}

} // namespace Tamrix::SceneFile
