#pragma once

#include <host/types.h>

/// The host's gamma settings. They belong to the scene.
class GammaMgr {
public:
    BOOL IsEnabled() const { return enable; }
    void Enable(const BOOL on) { enable = on; }

    /// These answer the settings whether or not gamma correction is enabled.
    float GetDisplayGamma() const { return dispGamma; }
    float GetFileInGamma() const { return fileInGamma; }
    float GetFileOutGamma() const { return fileOutGamma; }
    void SetDisplayGamma(const float gamma) { dispGamma = gamma; }
    void SetFileInGamma(const float gamma) { fileInGamma = gamma; }
    void SetFileOutGamma(const float gamma) { fileOutGamma = gamma; }

private:
    BOOL enable = TRUE;
    float dispGamma = 2.2f;
    float fileInGamma = 2.2f;
    float fileOutGamma = 2.2f;
};

extern HOST_API GammaMgr gammaMgr;
