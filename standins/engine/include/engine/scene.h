#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/stack.h"

#include <engine/api.h>

class INode;

namespace Tamrix {

class ExcludedNodes;
class IGeometryGroup;
struct CameraData;
struct ColorOrMap;
struct IMaterialSet;
struct Sun;

namespace Abstract {
class LightShader;
class VolumeShader;
} // namespace Abstract

/// What an engine instance renders. It owns all that it is given, and may be changed only while ICore::render is not
/// running. Groups and lights can be added, looked up and removed from many threads at once; the rest is for one.
class TAMRIXCORE_API IScene : public Polymorphic {
public:
    /// Drops what every parse adds anew: the atmospherics and the default lights.
    virtual void beginParse() = 0;

    /// Back to an empty scene.
    virtual void clear() = 0;

    /// The group with that index, which is empty when it is new. The index -1 always gives a new one.
    virtual IGeometryGroup& getGeometryGroup(int index) = 0;

    virtual Abstract::LightShader& addLight(AutoPtr<Abstract::LightShader> light) = 0;

    /// A light that lasts until the next `beginParse`.
    virtual void addDefaultLight(AutoPtr<Abstract::LightShader> light) = 0;
    virtual void addAtmospheric(AutoPtr<Abstract::VolumeShader> atmospheric) = 0;

    /// Whether this is the address of an IGeometryGroup or an Abstract::LightShader of the scene. It is only compared,
    /// so it may be that of something long gone.
    virtual bool contains(const void* object) const = 0;

    /// Destroys a light, or a group with its instances. Does nothing for what the scene does not hold.
    virtual void remove(const void* object) = 0;
    void removeLight(const Abstract::LightShader* light) { remove(light); }

    /// In the order of their indices.
    virtual Stack<IGeometryGroup*> getGeometryGroups() const = 0;

    /// In the order in which they were added, the default lights last.
    virtual Stack<Abstract::LightShader*> getLights() const = 0;
    virtual Stack<Abstract::VolumeShader*> getAtmospherics() const = 0;

    virtual const CameraData& getCamera() const = 0;
    virtual void setCamera(CameraData camera) = 0;

    /// Changed in place.
    virtual Sun& getSun() = 0;

    /// The radiance of rays that leave the scene. Black at first.
    virtual const ColorOrMap& getEnvironment() const = 0;
    virtual void setEnvironment(ColorOrMap environment) = 0;

    /// An empty set for none.
    virtual const IMaterialSet& getGlobalVolumeMaterial() const = 0;
    virtual void setGlobalVolumeMaterial(IMaterialSet materials) = 0;

    /// The nodes that the rays of a texture-bake camera can meet. All of them at first.
    virtual const ExcludedNodes& getBakeNodes() const = 0;
    virtual void setBakeNodes(ExcludedNodes nodes) = 0;

    /// The nodes that the settings of render selected name, by the viewport's selection or by their list. None at
    /// first. Whether the camera sees only these or all but these is the settings' choice.
    virtual const ExcludedNodes& getSelectedNodes() const = 0;
    virtual void setSelectedNodes(Stack<INode*> nodes) = 0;
};

} // namespace Tamrix
