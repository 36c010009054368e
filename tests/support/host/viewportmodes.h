#pragma once

// A fixture's tests run twice: with the retained viewports' render items (parameter true) and through the graphics
// window (false).

#include <host/renderitems.h>

#include <gtest/gtest.h>

namespace Testing {

/// The viewports are retained again after each test.
template <class TFixture>
class BothViewportModes : public TFixture, public testing::WithParamInterface<bool> {
protected:
    BothViewportModes() { MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(GetParam()); }
    ~BothViewportModes() override { MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(true); }
};

} // namespace Testing
