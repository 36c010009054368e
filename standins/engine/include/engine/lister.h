#pragma once

// What the engine's lister window asks of the application: rows of lights and of scatter objects, which it shows and
// edits. Everything is called on the main thread.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/function.h"

#include <engine/api.h>

class Animatable;

namespace Tamrix {

/// One row: a node of the scene.
class TAMRIXCORE_API IListerNode : public Polymorphic {
public:
    virtual void setTag(int tag) = 0;
    virtual int getTag() const = 0;
    virtual bool isNode(Animatable* anim) const = 0;
    /// Told what changed: 1 the selection, 2 the wire colour, 3 the name, or the id of a parameter of the object.
    virtual void setChangeCallback(Function<void(int)> callback) = 0;
    virtual String getName() const = 0;
    virtual void setName(const String& name) = 0;
    virtual bool isSelected() const = 0;
    virtual void setSelected(bool selected) = 0;
};

/// Values are read at the current time and written at time 0.
class TAMRIXCORE_API ILightListerNode : public IListerNode {
public:
    virtual bool getOn() const = 0;
    virtual void setOn(bool on) = 0;
    virtual float getIntensity() const = 0;
    virtual void setIntensity(float intensity) = 0;
    virtual int getIntensityUnits() const = 0;
    virtual void setIntensityUnits(int units) = 0;
    virtual int getColorMode() const = 0;
    virtual void setColorMode(int mode) = 0;
    virtual Rgb getColor() const = 0;
    virtual void setColor(const Rgb& color) = 0;
    virtual float getBlackbodyTemp() const = 0;
    virtual void setBlackbodyTemp(float kelvin) = 0;
    virtual int getShape() const = 0;
    virtual void setShape(int shape) = 0;
    virtual bool getTwosidedEmission() const = 0;
    virtual void setTwosidedEmission(bool on) = 0;
    virtual float getDirectionality() const = 0;
    virtual void setDirectionality(float directionality) = 0;
    virtual bool getVisibleDirectly() const = 0;
    virtual void setVisibleDirectly(bool on) = 0;
    virtual bool getVisibleRefl() const = 0;
    virtual void setVisibleRefl(bool on) = 0;
    virtual bool getVisibleRefr() const = 0;
    virtual void setVisibleRefr(bool on) = 0;
    virtual bool getOccludeOtherLights() const = 0;
    virtual void setOccludeOtherLights(bool on) = 0;
    virtual bool getIesOn() const = 0;
    virtual void setIesOn(bool on) = 0;
};

/// A scatter object's row. InstanceCount, UseDensity and DensitySize follow the scatter type; DensitySize is in
/// display units.
class TAMRIXCORE_API IScatterListerNode : public IListerNode {
public:
    virtual bool getEnable() const = 0;
    virtual void setEnable(bool on) = 0;
    virtual Rgb getWireColor() const = 0;
    virtual void setWireColor(const Rgb& color) = 0;
    virtual int getScatterType() const = 0;
    virtual void setScatterType(int type) = 0;
    virtual int getPrevizType() const = 0;
    virtual void setPrevizType(int type) = 0;
    virtual int getDisplayCount() const = 0;
    virtual void setDisplayCount(int count) = 0;
    virtual float getPointCloudPercent() const = 0;
    virtual void setPointCloudPercent(float percent) = 0;
    virtual int getCount() const = 0;
    virtual void setCount(int count) = 0;
    virtual int getSurfaceType() const = 0;
    virtual void setSurfaceType(int type) = 0;
    virtual int getInstanceCount() const = 0;
    virtual void setInstanceCount(int count) = 0;
    virtual bool getUseDensity() const = 0;
    virtual void setUseDensity(bool on) = 0;
    virtual float getDensitySize() const = 0;
    virtual float getDensitySizeDefault() const = 0;
    virtual void setDensitySize(float size) = 0;
    virtual int getSeed() const = 0;
    virtual void setSeed(int seed) = 0;
    virtual bool getTemporalConsistency() const = 0;
    virtual void setTemporalConsistency(bool on) = 0;
    virtual bool getCollisionDetect() const = 0;
    virtual void setCollisionDetect(bool on) = 0;
    virtual bool getAutomaticUpdates() const = 0;
    virtual void setAutomaticUpdates(bool on) = 0;
    /// Places the instances again at the current time.
    virtual void regenerate() = 0;
};

/// Hands rows to the window and takes them back.
template <class TRow>
class INodeLister : public Polymorphic {
public:
    using Row = SharedPtr<TRow>;

    virtual void setNodesAddedCallback(Function<void(Stack<Row>)> callback) = 0;
    virtual void addNodes(Stack<Row> rows) = 0;
    virtual void setNodeRemovedCallback(Function<void(Row)> callback) = 0;
    virtual void removeNode(Row row) = 0;
};

class TAMRIXCORE_API IScatterLister : public INodeLister<IScatterListerNode> {};
class TAMRIXCORE_API ILightLister : public INodeLister<ILightListerNode> {};

class TAMRIXCORE_API ILister : public Polymorphic {
public:
    /// Which tab the window opens with.
    enum class Tab { LIGHTS = 1, SCATTER = 2 };

    virtual SharedPtr<IScatterLister>& getScatterLister() = 0;
    virtual SharedPtr<ILightLister>& getLightLister() = 0;
    /// Lists every row of the scene again.
    virtual void refresh() = 0;
};

/// The engine's window of the lister's rows, which it keeps while it is open. It shows the tab, and at once.
TAMRIXCORE_API void launchListerDialog(SharedPtr<ILister> lister, WindowHandle parent, ILister::Tab tab);

} // namespace Tamrix
