#pragma once

#include "tamrixmaxshared/iesprofile.h"

namespace Tamrix {

/// A light's IES profile as the viewports and the rollout know it. The renderer reads the file for itself.
class IesState {
public:
    /// The next `refresh` reads the file again.
    void invalidate();

    /// Reads the block's file if that is due, which for a missing one is every time. True when a text has changed.
    bool refresh(const IParamBlock2& block);

    /// Null unless a file is loaded, which it is also while the profile is switched off.
    const Abstract::DirectionDistribution* getProfile() const { return iesProfile.get(); }

    /// The file's name, or what is wrong with it.
    const String& getFileLabel() const { return iesFileLabel; }
    const String& getInfoText() const { return iesInfoText; }

private:
    SharedPtr<Abstract::DirectionDistribution> iesProfile;
    String iesFileLabel = u"None";
    String iesInfoText;
    bool iesReloadPending = true;
};

} // namespace Tamrix
