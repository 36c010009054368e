#pragma once

// The renderer's script interface, which its own toolbar and rollouts use too.

#include "tamrixlib/containers/string.h"

#include <host/publishing.h>

namespace Tamrix {

inline constexpr Interface_ID TAMRIX_FP_INTERFACE_ID(0x0AB39874, 0x00937C45);

/// Functions answer 0 for success and 1 when ours is not the production renderer; value functions answer an empty
/// value instead. Main thread only.
class TamrixFp : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;

    virtual int showVfb(bool show) = 0;
    virtual int resumeRender() = 0;
    virtual int loadAndResume(const String& txrFilename) = 0;
    virtual int dumpVfb(const String& txrFilename) = 0;
    /// 0 is the beauty, 1 the alpha and 2 on the render elements.
    virtual int setDisplayedChannel(int channel) = 0;
    /// Null for a channel that does not exist.
    virtual Value* getVfbContent(int channel, bool toneMapping, bool renderStamp) = 0;
    virtual int resetSettings() = 0;
    /// Writes the scene for the standalone renderer, without rendering it, and, when asked, starts that renderer on
    /// the file. 2 when it is nowhere to be found; 1 also when no file was written.
    virtual int exportScene(const String& filename, bool renderImmediately) = 0;
    // A text that a function answers stays where it is until the next call of the same function: scripts are handed
    // the pointer, and read it after the call. Null is no text.
    virtual const MCHAR* getTamrixVersion() = 0;
    virtual double getStatistic(int statisticId) = 0;
    virtual int getSlaveFrame() = 0;
    virtual const MCHAR* getSlaveCamera() = 0;
    virtual Value* getSlaveRegion() = 0;
    virtual Value* getSlaveImageSize() = 0;
    virtual const MCHAR* getSceneFilename() = 0;
    virtual Point3 getBlackbodyColor(float temperature) = 0;
    virtual int loadDrIpFile(const String& filename) = 0;
    virtual int startInteractive() = 0;
    virtual int startInteractiveDocked() = 0;
    virtual int stopRender() = 0;
    /// 1 while a render is running.
    virtual int showLightMixSetupDialog() = 0;
    /// 1 on a network-render server. Tab 1 lists the lights.
    virtual int showListerDialog(int tab) = 0;
    /// 0 none, 1 production, 2 interactive docked, 3 interactive in a window of its own.
    virtual int getRenderType() = 0;
    virtual int reparseInteractive() = 0;
    /// 2 when not every channel could be written.
    virtual int saveAllElements(const String& filename) = 0;
    virtual long long getVersionNumber() = 0;
    virtual const MCHAR* getVersionString() = 0;
    virtual int getVersionMajorNumber() = 0;
    virtual int getVersionMinorNumber() = 0;
    virtual const MCHAR* getVersionBuildType() = 0;
};

TamrixFp& getTamrixFp();

} // namespace Tamrix
