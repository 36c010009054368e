#pragma once

#include "tamrixlib/utility/optional.h"

#include <engine/lister.h>
#include <host/paramtype.h>
#include <host/references.h>

class IParamBlock2;

class INode;
struct Color;

namespace Tamrix {

/// Tells a row's window what changed on its node, at most once per change.
class NodeChangeNotifier final : public MaxSDK::SingleWeakRefMaker {
public:
    explicit NodeChangeNotifier(INode* node);
    NodeChangeNotifier(const NodeChangeNotifier&) = delete;
    ~NodeChangeNotifier() override;

    Function<void(int)> callback;

    RefResult NotifyRefChanged(const Interval& interval, RefTargetHandle target, PartID& part, RefMessage message,
                               BOOL propagate) override;

private:
    Optional<int> describe(PartID part, RefMessage message);

    INode* node;
    /// A move is followed by a change of everything, which is not news either.
    bool transformPending = false;
};

/// The part of a row that both kinds share.
template <class TRowInterface>
class ListerNode : public TRowInterface {
public:
    explicit ListerNode(INode* node) : node(node), notifier(node) {}

    INode* getNode() const { return node; }

    void setTag(const int newTag) override { tag = newTag; }
    int getTag() const override { return tag; }
    bool isNode(Animatable* anim) const override;
    void setChangeCallback(Function<void(int)> callback) override { notifier.callback = std::move(callback); }
    String getName() const override;
    void setName(const String& name) override;
    bool isSelected() const override;
    void setSelected(bool selected) override;

protected:
    /// Parameter block 0 of the node's base object at the current time; null when it has none.
    IParamBlock2* getBlock() const;

    // A value of that block at the current time, or zero without one.
    bool getBool(ParamID id) const;
    int getInt(ParamID id) const;
    float getFloat(ParamID id) const;

    // At time 0, then the viewports are redrawn. Without a block nothing is written.
    void write(ParamID id, int value);
    void write(ParamID id, float value);
    void write(ParamID id, const Color& value);

private:
    template <typename T>
    void writeValue(ParamID id, const T& value);

    INode* node;
    int tag = 0;
    NodeChangeNotifier notifier;
};

/// The text that renames the node through a script, which the undo system and the scene's listeners see.
String makeRenameScript(ULONG nodeHandle, const String& name);

} // namespace Tamrix
