#include "meshfiles.h"
#include "sampledata.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/vfs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace Tamrix::Io {

namespace {

// Channel 1 holds the texture coordinates, as in the host; channel 0 stays off.
constexpr int UV_CHANNEL = 1;

/// The statements of the format. Those that are not read here (lines, curves, surfaces, smoothing groups, material
/// files) are passed over; any other word begins no line of such a file.
constexpr std::string_view STATEMENTS[] = {
    "v",    "vt",         "vn",        "vp",     "f",     "l",      "p",      "o",     "g",        "s",
    "mg",   "usemtl",     "mtllib",    "cstype", "deg",   "bmat",   "step",   "curv",  "curv2",    "surf",
    "parm", "trim",       "hole",      "scrv",   "sp",    "end",    "con",    "bevel", "c_interp", "d_interp",
    "lod",  "shadow_obj", "trace_obj", "ctech",  "stech", "maplib", "usemap", "call",  "csh"};

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) {
            break;
        }
        line.remove_prefix(start);
        const std::size_t end = std::min(line.find_first_of(" \t\r"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

bool parseFloat(const std::string_view text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

/// A 1-based index, or a negative one counted from the end; answers the 0-based index or -1.
int resolveIndex(const std::string_view text, const int count) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        return -1;
    }
    const int index = value > 0 ? value - 1 : count + value;
    return index >= 0 && index < count ? index : -1;
}

/// A static mesh read whole when opened.
class ObjFile : public Abstract::MeshFile {
public:
    ObjFile(const Path& path, const SharedPtr<VirtualFileSystem>& vfs) : path(path) {
        try {
            valid = vfs->fileExists(path) ? parse(readAll(vfs)) : fail("The file " + quoted(path) + " does not exist.");
        } catch (const Exception& exception) {
            valid = fail(exception.getMessage());
        }
    }

    std::int64_t getStartTime() const override { return 0; }
    std::int64_t getSampleDuration() const override { return 0; }
    int getSampleCount() const override { return valid ? 1 : 0; }
    bool readSample(const int sample, Abstract::MeshSnapshot& snapshot) override {
        if (!valid || sample != 0) {
            return false;
        }
        deliverSample(data, snapshot);
        return true;
    }
    std::pair<Float4, Float4> getBoundingBox(const int sample) override {
        return valid && sample == 0 ? box : std::pair{Float4(INFINITY), Float4(-INFINITY)};
    }
    bool getPointCloud(int, Stack<Pos>&, float) override { return false; }
    String getOriginalObjectName() const override { return objectName; }
    String getOriginalMaterialName() const override { return materialName; }
    float getUnitsPerMeter() const override { return -1.f; }
    bool hasChangingTopology() const override { return false; }
    bool isValid() const override { return valid; }
    bool write(Abstract::Mesh&) override {
        return fail("The file " + quoted(path) + " cannot be written: only .tgeo files can.");
    }
    String getErrorText() const override { return errorText; }

private:
    std::string readAll(const SharedPtr<VirtualFileSystem>& vfs) const {
        const AutoPtr<SeekableBinaryInputStream> stream = vfs->openForReading(path);
        std::string text(std::size_t(std::max<std::int64_t>(vfs->fileSize(path), 0)), '\0');
        if (stream->read(text.data(), std::int64_t(text.size())) != std::int64_t(text.size())) {
            throw Exception("The file " + quoted(path) + " could not be read whole.");
        }
        return text;
    }

    bool fail(const String& text) {
        errorText = text;
        return false;
    }

    bool parse(const std::string& text);

    Path path;
    SampleData data;
    std::pair<Float4, Float4> box{Float4(INFINITY), Float4(-INFINITY)};
    String objectName, materialName;
    bool valid = false;
    String errorText;
};

bool ObjFile::parse(const std::string& text) {
    std::vector<float> positions, normals, uvs;
    std::map<std::string, int> materialIds;
    int materialId = 0;
    std::vector<float> faceNormals;
    int lineNumber = 0;
    const auto damaged = [&](const char* what) {
        return fail("The file " + quoted(path) + " is damaged at line " + toStr(lineNumber) + ": " + String(what) +
                    ".");
    };
    std::string_view rest(text);
    // Some editors begin a text file with the byte-order mark.
    if (rest.starts_with("\xEF\xBB\xBF")) {
        rest.remove_prefix(3);
    }
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::vector<std::string_view> words = splitWords(rest.substr(0, end).substr(0, rest.find('#')));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (words.empty()) {
            continue;
        }
        const std::string_view key = words[0];
        if (!std::ranges::count(STATEMENTS, key)) {
            return damaged("its first word is not a statement of the format");
        }
        if (key == "v" || key == "vn" || key == "vt") {
            std::vector<float>& list = key == "v" ? positions : key == "vn" ? normals : uvs;
            const std::size_t needed = key == "vt" ? 2 : 3;
            if (words.size() < needed + 1) {
                return damaged("a vertex has too few coordinates");
            }
            for (std::size_t i = 1; i <= 3; ++i) {
                float value = 0.f;
                if (i < words.size() && !parseFloat(words[i], value)) {
                    return damaged("a coordinate is not a number");
                }
                list.push_back(value);
            }
        } else if (key == "f") {
            if (words.size() < 4) {
                return damaged("a face has fewer than three corners");
            }
            struct Corner {
                int vertex, uv, normal;
            };
            std::vector<Corner> corners;
            for (std::size_t i = 1; i < words.size(); ++i) {
                std::string_view parts[3];
                std::string_view word = words[i];
                for (int part = 0; part < 3 && !word.empty(); ++part) {
                    const std::size_t slash = std::min(word.find('/'), word.size());
                    parts[part] = word.substr(0, slash);
                    word.remove_prefix(std::min(slash + 1, word.size()));
                }
                Corner corner{resolveIndex(parts[0], int(positions.size() / 3)), -1, -1};
                if (corner.vertex < 0) {
                    return damaged("a face refers to a vertex that does not exist");
                }
                if (!parts[1].empty() && (corner.uv = resolveIndex(parts[1], int(uvs.size() / 3))) < 0) {
                    return damaged("a face refers to a texture coordinate that does not exist");
                }
                if (!parts[2].empty() && (corner.normal = resolveIndex(parts[2], int(normals.size() / 3))) < 0) {
                    return damaged("a face refers to a normal that does not exist");
                }
                corners.push_back(corner);
            }
            // A polygon becomes a fan of triangles around its first corner.
            for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
                const Corner triangle[3] = {corners[0], corners[i], corners[i + 1]};
                MeshSnapshotFace face;
                face.materialId = std::uint16_t(materialId);
                face.setMapFaceCount(UV_CHANNEL + 1);
                const bool hasNormals = triangle[0].normal >= 0 && triangle[1].normal >= 0 && triangle[2].normal >= 0;
                for (int c = 0; c < 3; ++c) {
                    face.vertices[c] = triangle[c].vertex;
                    face.normals[c] = hasNormals ? triangle[c].normal : -1 - data.faceCount();
                    face.getMapFace(UV_CHANNEL).corners[c] = std::max(triangle[c].uv, 0);
                }
                data.faces.push_back(face);
            }
        } else if (key == "usemtl" && words.size() > 1) {
            const std::string name(words[1]);
            if (materialName.isEmpty()) {
                materialName = String::fromUtf8(name);
            }
            materialId = materialIds.emplace(name, int(materialIds.size())).first->second;
        } else if ((key == "o" || key == "g") && words.size() > 1 && objectName.isEmpty()) {
            objectName = String::fromUtf8(std::string(words[1]));
        }
    }
    data.vertices = positions;
    // Faces without normals of their own get their flat normal, kept after the file's normals.
    data.normals = normals;
    for (MeshSnapshotFace& face : data.faces) {
        if (face.normals[0] >= 0) {
            continue;
        }
        const float* p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = positions.data() + 3 * std::size_t(face.vertices[c]);
        }
        const float a[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const float b[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& value : n) {
            value = length > 0.f ? value / length : 0.f;
        }
        const int index = int(data.normals.size() / 3);
        data.normals.insert(data.normals.end(), n, n + 3);
        face.normals[0] = face.normals[1] = face.normals[2] = index;
    }
    data.mapVertices.resize(UV_CHANNEL + 1);
    data.mapVertices[UV_CHANNEL] = uvs.empty() ? std::vector<float>{0.f, 0.f, 0.f} : uvs;
    if (objectName.isEmpty()) {
        objectName = std::get<1>(path.split());
    }
    box = {Float4(INFINITY), Float4(-INFINITY)};
    for (std::size_t v = 0; v < positions.size(); v += 3) {
        for (int axis = 0; axis < 3; ++axis) {
            box.first[axis] = std::min(box.first[axis], positions[v + axis]);
            box.second[axis] = std::max(box.second[axis], positions[v + axis]);
        }
    }
    errorText = String();
    return true;
}

} // namespace

AutoPtr<Abstract::MeshFile> openObjFile(const Path& path, const SharedPtr<VirtualFileSystem>& vfs) {
    return makeAuto<ObjFile>(path, vfs);
}

} // namespace Tamrix::Io
