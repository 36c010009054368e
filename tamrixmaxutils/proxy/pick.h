#pragma once

#include <host/viewport.h>

class ICustButton;

namespace Tamrix {

class Proxy;

/// Picking a scene object makes a new proxy file of it, which the bound proxy then shows.
class ProxyPick final : public PickModeCallback, public PickNodeCallback {
public:
    static ProxyPick& instance();

    /// Neither is owned.
    void bind(ICustButton* pickButton, Proxy* target) {
        button = pickButton;
        proxy = target;
    }
    /// For a rollout that closes.
    void forgetButton() { button = nullptr; }
    bool isCurrent() const;

    BOOL Pick(IObjParam* ip, ViewExp* view) override;
    void EnterMode(IObjParam*) override;
    void ExitMode(IObjParam*) override;
    PickNodeCallback* GetFilter() override { return this; }
    /// A node whose object can become triangles, and is no proxy already.
    BOOL Filter(INode* node) override;

private:
    ICustButton* button = nullptr;
    Proxy* proxy = nullptr;
};

} // namespace Tamrix
