#pragma once

// How the volume grid's files make a sequence, which of them a scene time shows, and which grids its channels take.

#include "tamrixmaxshared/contract/volumegrid.h"

#include <engine/openvdb.h>

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/utility/optional.h"

#include <host/math.h>
#include <host/types.h>

namespace Tamrix::VolumeGridSequence {

struct SequenceFile {
    Io::Path path;
    int frame = 0;
};

/// The sequence that a picked file belongs to: the files of `listing` (its folder's, in the order the folder gives
/// them) whose names differ from its own only in the last run of digits, a minus sign before it being its sign. Of two
/// files with one frame number the first listed is taken. Files whose frame, or the frame after it, lies outside the
/// scene's time in ticks are left out; when the picked file is one, it is the sequence alone, as frame 0. Sorted by
/// frame.
Stack<SequenceFile> detectSequence(const Io::Path& picked, ArrayView<const Io::Path> listing, int ticksPerFrame);

/// Files picked together: sorted by file name and numbered from 0.
Stack<SequenceFile> numberFiles(ArrayView<const Io::Path> paths);

enum AnimationMode : int {
    REPEAT = 0,
    PING_PONG = 1,
    FREEZE_OUT_OF_RANGE = 2,
    HIDE_OUT_OF_RANGE = 3,
};

/// The animation parameters at one time.
struct Animation {
    TimeValue start = 0;
    TimeValue length = 0;
    int mode = REPEAT;
    float speedMultiplier = 1.f;
    float offset = 0.f;
    bool loadNearest = false;
    /// Blends the two frames around the time.
    bool interpolate = false;
    int ticksPerFrame = 160;
};

/// What the files, sorted by frame, show at time t. An unknown mode is an internal error.
FrameSelection selectFrame(ArrayView<const SequenceFile> files, const Animation& animation, TimeValue t);

/// How long what the object shows at t stays the same, within the parameter block's validity at t, for the loaded
/// files; the channels' texmaps narrow it further.
Interval getValidity(const Animation& animation, std::int64_t fileCount, TimeValue t, Interval blockValidity);

/// The box of the grids that the channels use while a frame is shown and they hold something; otherwise the icon's
/// box, from (-s, -s, 0) to (s, s, 0.2 s).
Box3 getLocalBox(bool frameShown, const Pos& boundsMinimum, const Pos& boundsMaximum, float iconSize);

/// What the files of a sequence hold.
struct SequenceGrids {
    /// The grids of the first file, then those of later files whose names were not seen yet.
    Stack<OpenVdbGridInfo> grids;
    /// The first file was read.
    bool loaded = false;
    /// Why the first file was not read; empty when it was.
    String statusMessage;
    /// TamrixCore's own reason, with the file's path, when it could not read the first file.
    String failure = {};
};

/// Reads the grid descriptions of the files. Later files that cannot be read add nothing.
SequenceGrids readSequenceGrids(ArrayView<const SequenceFile> files);

/// The name of the channel that is 1 everywhere, first in every channel list.
inline constexpr const char16_t* CONSTANT_CHANNEL = u"constant";

/// The constant channel, then every grid that a channel can use: vectors made of components, and single grids of
/// floats or vectors.
Stack<String> getChannelNames(ArrayView<const OpenVdbGridInfo> grids);
/// The vectors, whether single grids or made of components.
Stack<String> getVelocityChannelNames(ArrayView<const OpenVdbGridInfo> grids);

/// The channel that a stored index selects: past the end the last one, 0 and below the constant channel.
VolumeGridDataAccessor::Channel channelAt(ArrayView<const String> channels, int index);
/// The velocity grid that a stored index selects; empty outside the list.
String velocityChannelAt(ArrayView<const String> velocityChannels, int index);

/// The grids that the channels selected before the files changed: no value for "constant".
struct ChannelSnapshot {
    Optional<String> emission;
    Optional<String> scattering;
    Optional<String> absorption;
    String velocity;
};

struct ChannelIndexes {
    int absorption = 0;
    int emission = 0;
    int scattering = 0;
    int velocity = 0;
};

/// Indexes into the new channel list (whose first entry is "constant") and velocity list: the grids of the snapshot
/// where the new files still hold them, and otherwise the grids whose names suggest the channel.
ChannelIndexes assignChannels(const ChannelSnapshot* snapshot, ArrayView<const String> channels,
                              ArrayView<const String> velocityChannels);

} // namespace Tamrix::VolumeGridSequence
