#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxshared/conversions.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/filesystem.h"

#include <host/animation.h>
#include <host/assets.h>
#include <host/interface.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

using Param = VolumeGridParam;
using namespace MaxSDK::AssetManagement;

// Files, frames and sequences.

VolumeGridSequence::Animation VolumeGrid::readAnimation(const TimeValue t) const {
    VolumeGridSequence::Animation animation;
    animation.start = pblock->GetInt(Param::ANIMATION_START, t);
    animation.length = pblock->GetInt(Param::ANIMATION_LENGTH, t);
    animation.mode = pblock->GetInt(Param::ANIMATION_MODE, t);
    animation.speedMultiplier = pblock->GetFloat(Param::ANIMATION_SPEED_MULTIPLIER, t);
    animation.offset = pblock->GetFloat(Param::ANIMATION_OFFSET, t);
    animation.loadNearest = pblock->GetInt(Param::ANIMATION_LOAD_NEAREST, t) != 0;
    animation.interpolate = pblock->GetInt(Param::MOTION_BLUR_MODE, t) != 0;
    animation.ticksPerFrame = GetTicksPerFrame();
    return animation;
}

void VolumeGrid::loadFiles(ArrayView<const Io::Path> paths, const TimeValue t) {
    if (busy) {
        return;
    }
    {
        BusyScope scope(*this);
        const Optional<VolumeGridSequence::ChannelSnapshot> snapshot = takeChannelSnapshot();
        const bool hadGrids = gridsLoaded;
        clearLoadedData();
        if (paths.size() == 1) {
            const Io::Path& picked = paths[0];
            sequenceFiles =
                VolumeGridSequence::detectSequence(picked, Io::getFiles(picked.parentDirectory()), GetTicksPerFrame());
        } else if (paths.size() > 1) {
            sequenceFiles = VolumeGridSequence::numberFiles(paths);
        }
        readSequenceGrids();
        if (gridsLoaded) {
            const TimeValue ticks = GetTicksPerFrame();
            const TimeValue first = sequenceFiles[0].frame * ticks;
            const TimeValue end = (sequenceFiles[sequenceFiles.size() - 1].frame + 1) * ticks;
            pblock->SetValue(Param::ANIMATION_START, t, first);
            pblock->SetValue(Param::ANIMATION_LENGTH, t, end - first);
            storeFileList(t);
            assignChannels(snapshot ? &*snapshot : nullptr);
            if (!hadGrids) {
                chooseFirstEmission(t);
            }
        }
    }
    updateAtTime(t);
}

void VolumeGrid::reloadFiles(const TimeValue t) {
    if (busy) {
        return;
    }
    {
        BusyScope scope(*this);
        cachingToken.forceClearCache();
        const Optional<VolumeGridSequence::ChannelSnapshot> snapshot = takeChannelSnapshot();
        clearLoadedData();
        const int count = std::min(pblock->Count(Param::FILE_PATHS), pblock->Count(Param::FILE_FRAMES));
        for (int i = 0; i < count; ++i) {
            const AssetUser asset = pblock->GetAssetUser(Param::FILE_PATHS, t, i);
            const MSTR resolved =
                asset.GetFileName().isNull()
                    ? MSTR()
                    : IFileResolutionManager::GetInstance()->GetFullFilePath(asset.GetFileName().data(), kExternalLink);
            if (resolved.isNull()) {
                continue;
            }
            const Io::Path path(fromMstr(resolved));
            if (Io::fileExists(path)) {
                sequenceFiles.emplace(VolumeGridSequence::SequenceFile{path, pblock->GetInt(Param::FILE_FRAMES, t, i)});
            }
        }
        std::stable_sort(sequenceFiles.begin(), sequenceFiles.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        readSequenceGrids();
        if (sequenceFiles.isEmpty() && count > 0 && statusMessage.isEmpty()) {
            // None of the listed files is there any more: say so, rather than show an empty object.
            const String first = fromMstr(pblock->GetAssetUser(Param::FILE_PATHS, t, 0).GetFileName());
            statusMessage = u"Missing file: " + Io::Path(first).fileName();
        }
        if (snapshot && gridsLoaded) {
            assignChannels(&*snapshot);
        }
        if (gridsLoaded && std::exchange(firstFilesOfScript, false)) {
            chooseUnsetChannels();
            chooseFirstEmission(t);
        }
    }
    updateAtTime(t);
}

void VolumeGrid::chooseFirstEmission(const TimeValue t) {
    const Channel emission = getChannel(Param::EMISSION_CHANNEL);
    if (emission.kind == Channel::CONSTANT) {
        pblock->SetValue(Param::EMISSION_ON, t, FALSE);
    } else if (emission.name.toLowerCaseCopy().contains(u"temp")) {
        pblock->SetValue(Param::EMISSION_MODE, t, int(ChannelShading::BLACKBODY));
    }
}

void VolumeGrid::readSequenceGrids() {
    if (sequenceFiles.isEmpty()) {
        return;
    }
    VolumeGridSequence::SequenceGrids read = VolumeGridSequence::readSequenceGrids(sequenceFiles);
    if (!read.loaded) {
        clearLoadedData();
        statusMessage = std::move(read.statusMessage);
        loadFailure = std::move(read.failure);
        return;
    }
    sequenceGrids = std::move(read.grids);
    gridsLoaded = true;
}

void VolumeGrid::clearLoadedData() {
    clearFrameData();
    cachingToken.suggestClearCache();
    gridsLoaded = false;
    sequenceFiles.clear();
    sequenceGrids.clear();
    statusMessage = String();
    loadFailure = String();
    refreshRollouts();
}

void VolumeGrid::clearFrameData() {
    boundsMinimum = Pos(std::numeric_limits<float>::infinity());
    boundsMaximum = Pos(-std::numeric_limits<float>::infinity());
    wireMesh = Mesh();
    shownFrame = FrameSelection();
    frameGrids.clear();
    previewPoints.clear();
    densitySampler.clear();
    emissionSampler.clear();
}

void VolumeGrid::storeFileList(const TimeValue t) {
    const int count = int(sequenceFiles.size());
    pblock->SetCount(Param::FILE_PATHS, count);
    pblock->SetCount(Param::FILE_FRAMES, count);
    for (int i = 0; i < count; ++i) {
        const MSTR path = toMstr(sequenceFiles[i].path.nativeStr());
        pblock->SetValue(Param::FILE_PATHS, t, IAssetManager::GetInstance()->GetAsset(path.data(), kExternalLink), i);
        pblock->SetValue(Param::FILE_FRAMES, t, sequenceFiles[i].frame, i);
    }
}

FrameSelection VolumeGrid::selectFrame(const TimeValue t) const {
    if (!gridsLoaded) {
        return {};
    }
    return VolumeGridSequence::selectFrame(sequenceFiles, readAnimation(t), t);
}

FrameSelection VolumeGrid::getFileData(const TimeValue t) {
    if (!gridsLoaded) {
        // A file that could not be read is the renderer's to report, as it reports one that fails when it loads.
        FrameSelection none;
        none.failure = loadFailure;
        return none;
    }
    return selectFrame(t);
}

void VolumeGrid::updateAtTime(const TimeValue t) {
    if (!gridsLoaded || busy) {
        return;
    }
    {
        BusyScope scope(*this);
        const FrameSelection selection = selectFrame(t);
        const FrameSelection& kept = shownFrame;
        bool rebuild = false;
        if (selection.valid && !kept.valid) {
            rebuild = true;
        } else if (selection.valid && kept.valid) {
            rebuild = selection.blend != kept.blend || (selection.readsFirst() && !(selection.first == kept.first)) ||
                      (selection.readsSecond() && !(selection.second == kept.second));
        } else if (!selection.valid && kept.valid) {
            rebuild = true;
        }
        if (!rebuild) {
            return;
        }
        clearFrameData();
        shownFrame = selection;
        if (selection.valid) {
            try {
                if (sequenceFiles.size() < 2) {
                    frameGrids = sequenceGrids;
                } else {
                    if (selection.readsFirst()) {
                        frameGrids.pushAll(getOpenVdbGridsInfo(selection.first));
                    }
                    if (selection.readsSecond()) {
                        frameGrids.pushAll(getOpenVdbGridsInfo(selection.second));
                    }
                }
                statusMessage = String();
            } catch (const OpenVdbException& error) {
                clearFrameData();
                // The frame stays the one asked for, so that the failed read is not repeated at every redraw.
                shownFrame = selection;
                statusMessage = error.getMessage();
            }
        }
    }
    rebuildPreview(t);
    refreshRollouts();
}

} // namespace Tamrix
