#include "tamrixmaxutils/volumegrid/sequence.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/filesystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tamrix::VolumeGridSequence {

namespace {

bool isDigit(const char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

/// The number that the whole text spells as "-?\d+", or nothing. One that does not fit 64 bits is too large for any
/// scene anyway and is given as the largest.
Optional<std::int64_t> parseFrame(const String& text) {
    const int begin = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    if (begin == text.size()) {
        return {};
    }
    std::int64_t value = 0;
    for (int i = begin; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return {};
        }
        const int digit = text[i] - u'0';
        value = value > (std::numeric_limits<std::int64_t>::max() - digit) / 10
                    ? std::numeric_limits<std::int64_t>::max()
                    : value * 10 + digit;
    }
    return begin ? -value : value;
}

/// Both the frame and the one after it must begin at a time that the scene can hold.
bool fitsTheTimeline(const std::int64_t frame, const int ticksPerFrame) {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int32_t>::max();
    const std::int64_t ticks = std::max(ticksPerFrame, 1);
    return frame >= LOWEST / ticks && frame <= HIGHEST / ticks - 1;
}

void sortByFrame(Stack<SequenceFile>& files) {
    std::stable_sort(files.begin(), files.end(),
                     [](const SequenceFile& a, const SequenceFile& b) { return a.frame < b.frame; });
}

/// Where the first entry from the second one on equals the name, else where one contains it, both without regard to
/// case.
Optional<int> findChannel(ArrayView<const String> channels, const String& name, const int from) {
    const String wanted = name.toLowerCaseCopy();
    for (int i = from; i < int(channels.size()); ++i) {
        if (channels[i].toLowerCaseCopy() == wanted) {
            return i;
        }
    }
    for (int i = from; i < int(channels.size()); ++i) {
        if (channels[i].toLowerCaseCopy().contains(wanted)) {
            return i;
        }
    }
    return {};
}

int assignChannel(const Optional<String>* held, ArrayView<const String> channels,
                  std::initializer_list<const char16_t*> keywords, const int fallback) {
    if (held) {
        if (!*held) {
            return 0;
        }
        if (const Optional<int> found = findChannel(channels, **held, 1)) {
            return *found;
        }
    }
    for (const char16_t* keyword : keywords) {
        if (const Optional<int> found = findChannel(channels, String(keyword), 1)) {
            return *found;
        }
    }
    return fallback;
}

} // namespace

Stack<SequenceFile> detectSequence(const Io::Path& picked, ArrayView<const Io::Path> listing, const int ticksPerFrame) {
    const Stack<SequenceFile> alone{SequenceFile{picked, 0}};
    const String name = picked.fileName(Io::Path::SplitFlag::WITHOUT_EXTENSION);
    int end = name.size();
    while (end > 0 && !isDigit(name[end - 1])) {
        --end;
    }
    if (end == 0) {
        return alone;
    }
    int begin = end;
    while (begin > 0 && isDigit(name[begin - 1])) {
        --begin;
    }
    if (begin > 0 && name[begin - 1] == u'-') {
        --begin;
    }
    const String prefix = name.getSubstr(0, begin);
    const String extension = picked.extension();
    const String suffix = name.getSubstr(end) + (extension.isEmpty() ? String() : u"." + extension);

    const Optional<std::int64_t> ownFrame = parseFrame(name.getSubstr(begin, end - begin));
    if (!ownFrame || !fitsTheTimeline(*ownFrame, ticksPerFrame)) {
        return alone;
    }

    Stack<SequenceFile> files;
    for (const Io::Path& path : listing) {
        const String fileName = path.fileName();
        if (fileName.size() <= prefix.size() + suffix.size() || !fileName.startsWith(prefix) ||
            !fileName.endsWith(suffix)) {
            continue;
        }
        const Optional<std::int64_t> frame =
            parseFrame(fileName.getSubstr(prefix.size(), fileName.size() - prefix.size() - suffix.size()));
        if (!frame || !fitsTheTimeline(*frame, ticksPerFrame) ||
            std::any_of(files.begin(), files.end(), [&](const SequenceFile& file) { return file.frame == *frame; })) {
            continue;
        }
        files.emplace(SequenceFile{path, int(*frame)});
    }
    if (files.isEmpty()) {
        // The listing no longer has the picked file.
        return {SequenceFile{picked, int(*ownFrame)}};
    }
    sortByFrame(files);
    return files;
}

Stack<SequenceFile> numberFiles(ArrayView<const Io::Path> paths) {
    Stack<Io::Path> sorted;
    sorted.pushAll(paths);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Io::Path& a, const Io::Path& b) { return a.fileName() < b.fileName(); });
    Stack<SequenceFile> files;
    for (int i = 0; i < int(sorted.size()); ++i) {
        files.emplace(SequenceFile{sorted[i], i});
    }
    return files;
}

FrameSelection selectFrame(ArrayView<const SequenceFile> files, const Animation& animation, const TimeValue t) {
    FrameSelection selection;
    if (files.isEmpty()) {
        return selection;
    }
    const std::int64_t start = animation.start;
    const std::int64_t length = animation.length;
    const std::int64_t ticks = animation.ticksPerFrame;
    std::int64_t b = std::int64_t(t) - start;
    // A range without length shows its start.
    const auto repeat = [&] { b = length > 0 ? (b % length + length) % length : 0; };
    switch (animation.mode) {
    case REPEAT:
        repeat();
        break;
    case PING_PONG:
        if (length > ticks) {
            const std::int64_t period = length - ticks;
            const std::int64_t q = std::abs(b) / period;
            const std::int64_t r = std::abs(b) % period;
            b = q % 2 == 0 ? r : period - r;
        } else {
            repeat();
        }
        break;
    case FREEZE_OUT_OF_RANGE:
        b = std::max<std::int64_t>(std::min(b, length - ticks), 0);
        break;
    case HIDE_OUT_OF_RANGE:
        if (b < 0 || b >= length) {
            return selection;
        }
        break;
    default:
        TAMRIX_STOP();
    }

    if (files.size() == 1) {
        selection.first = files[0].path;
        selection.valid = true;
        return selection;
    }

    const float frame =
        (float(b) * animation.speedMultiplier + float(start)) / float(animation.ticksPerFrame) - animation.offset;
    selection.frame = frame;
    const auto n = std::int64_t(std::trunc(frame));
    const float w = animation.interpolate ? frame - float(n) : 0.f;
    const bool nearest = animation.loadNearest;
    const auto last = std::ptrdiff_t(files.size()) - 1;

    const auto found =
        std::find_if(files.begin(), files.end(), [n](const SequenceFile& file) { return file.frame >= n; });
    if (found == files.end()) {
        if (nearest) {
            selection.first = files[last].path;
            selection.valid = true;
        }
        return selection;
    }
    const std::ptrdiff_t p = found - files.begin();
    if (files[p].frame == n) {
        selection.first = files[p].path;
        selection.valid = true;
        const SequenceFile* candidate = nullptr;
        if (p < last) {
            if (nearest || files[p + 1].frame == n + 1) {
                candidate = &files[p + 1];
            }
        } else if (animation.mode == REPEAT) {
            candidate = &files[0];
        } else if (animation.mode == PING_PONG && p > 0 && (nearest || files[p - 1].frame == n - 1)) {
            candidate = &files[p - 1];
        }
        if (w > FrameSelection::BLEND_EPSILON && candidate) {
            selection.second = candidate->path;
            selection.blend = w;
        }
        return selection;
    }
    if (files[p].frame == n + 1 && w > FrameSelection::BLEND_EPSILON) {
        selection.first = files[p].path;
    } else if (!nearest) {
        return selection;
    } else if (p > 0 && std::abs(float(files[p - 1].frame) - frame) < std::abs(float(files[p].frame) - frame)) {
        selection.first = files[p - 1].path;
    } else {
        selection.first = files[p].path;
    }
    selection.valid = true;
    return selection;
}

Interval getValidity(const Animation& animation, const std::int64_t fileCount, const TimeValue t,
                     const Interval blockValidity) {
    const bool sequence = fileCount > 1;
    const std::int64_t start = animation.start;
    const std::int64_t end = start + animation.length;
    const std::int64_t lastFrame = end - animation.ticksPerFrame;
    const std::int64_t d = std::int64_t(t) - start;
    const auto clamp = [](const std::int64_t time) {
        return TimeValue(std::clamp<std::int64_t>(time, TIME_NegInfinity, TIME_PosInfinity));
    };
    const bool hide = animation.mode == HIDE_OUT_OF_RANGE;
    if (hide || (animation.mode == FREEZE_OUT_OF_RANGE && sequence)) {
        if (d < 0) {
            // Hidden up to the tick before the range; frozen at the first frame up to the range's start.
            return blockValidity & Interval(TIME_NegInfinity, clamp(hide ? start - 1 : start));
        }
        if (d >= animation.length) {
            // Hidden from the first tick after the range; frozen at the last frame from its start on.
            return blockValidity & Interval(clamp(hide ? end : lastFrame), TIME_PosInfinity);
        }
        return sequence ? Interval(t, t) : blockValidity & Interval(clamp(start), clamp(lastFrame));
    }
    return sequence ? Interval(t, t) : blockValidity;
}

Box3 getLocalBox(const bool frameShown, const Pos& boundsMinimum, const Pos& boundsMaximum, const float iconSize) {
    const bool empty =
        boundsMaximum.x < boundsMinimum.x || boundsMaximum.y < boundsMinimum.y || boundsMaximum.z < boundsMinimum.z;
    if (frameShown && !empty) {
        return {{boundsMinimum.x, boundsMinimum.y, boundsMinimum.z},
                {boundsMaximum.x, boundsMaximum.y, boundsMaximum.z}};
    }
    return {{-iconSize, -iconSize, 0.f}, {iconSize, iconSize, 0.2f * iconSize}};
}

SequenceGrids readSequenceGrids(ArrayView<const SequenceFile> files) {
    SequenceGrids result;
    if (files.isEmpty()) {
        return result;
    }
    const Io::Path& first = files[0].path;
    if (!Io::fileExists(first)) {
        result.statusMessage = u"Missing file: " + first.fileName();
        return result;
    }
    try {
        result.grids = getOpenVdbGridsInfo(first);
        result.loaded = true;
    } catch (const OpenVdbException& error) {
        result.statusMessage = u"Unable to load file: " + first.fileName();
        result.failure = error.getMessage();
        return result;
    }
    for (std::int64_t i = 1; i < files.size(); ++i) {
        try {
            for (OpenVdbGridInfo& grid : getOpenVdbGridsInfo(files[i].path)) {
                if (std::none_of(result.grids.begin(), result.grids.end(),
                                 [&grid](const OpenVdbGridInfo& known) { return known.name == grid.name; })) {
                    result.grids.emplace(std::move(grid));
                }
            }
        } catch (const OpenVdbException&) {
            // A later file adds only names; one that cannot be read is shown as missing when its frame comes.
        }
    }
    return result;
}

Stack<String> getChannelNames(ArrayView<const OpenVdbGridInfo> grids) {
    Stack<String> names{String(CONSTANT_CHANNEL)};
    for (const OpenVdbGridInfo& grid : grids) {
        if (!grid.isSingleGrid || grid.valueType != OpenVdbGridInfo::OTHER) {
            names.emplace(grid.name);
        }
    }
    return names;
}

Stack<String> getVelocityChannelNames(ArrayView<const OpenVdbGridInfo> grids) {
    Stack<String> names;
    for (const OpenVdbGridInfo& grid : grids) {
        if (!grid.isSingleGrid || grid.valueType == OpenVdbGridInfo::VECTOR) {
            names.emplace(grid.name);
        }
    }
    return names;
}

VolumeGridDataAccessor::Channel channelAt(ArrayView<const String> channels, const int index) {
    const std::int64_t clamped = std::min<std::int64_t>(index, channels.size() - 1);
    if (clamped <= 0) {
        return {};
    }
    return {VolumeGridDataAccessor::Channel::GRID, channels[clamped]};
}

String velocityChannelAt(ArrayView<const String> velocityChannels, const int index) {
    return index >= 0 && index < velocityChannels.size() ? velocityChannels[index] : String();
}

ChannelIndexes assignChannels(const ChannelSnapshot* const snapshot, ArrayView<const String> channels,
                              ArrayView<const String> velocityChannels) {
    ChannelIndexes indexes;
    indexes.scattering = assignChannel(snapshot ? &snapshot->scattering : nullptr, channels, {u"color", u"albedo"}, 0);
    indexes.absorption =
        assignChannel(snapshot ? &snapshot->absorption : nullptr, channels,
                      {u"density", u"smoke", u"opacity", u"fuel", u"liquid", u"attenuation", u"absorption"},
                      channels.size() > 1 ? 1 : 0);
    indexes.emission = assignChannel(snapshot ? &snapshot->emission : nullptr, channels,
                                     {u"temp", u"fire", u"emission", u"heat", u"fuel"}, 0);
    if (snapshot) {
        indexes.velocity = findChannel(velocityChannels, snapshot->velocity, 0).valueOr(0);
    }
    return indexes;
}

} // namespace Tamrix::VolumeGridSequence
