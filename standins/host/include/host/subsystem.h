#pragma once

// How the parts of the host stand-in join its life cycle, its class directory and its scene files.

#include <host/classdesc.h>

#include <type_traits>

namespace HostStandin {

/// A part of the host with state of its own. Define one static instance; it enters the list by itself.
class HOST_API Subsystem {
public:
    /// Subsystems start in this order, and are cleared and shut down in the reverse one.
    enum class Stage { CORE, SCENE, SHADING, RENDERING, USER_INTERFACE, SCRIPTING };

    /// `name` tells its data apart in scene files.
    Subsystem(const MCHAR* name, Stage stage);
    Subsystem(const Subsystem&) = delete;
    virtual ~Subsystem();

    /// Before the first scene is made and any plug-in is loaded.
    virtual void startUp() {}
    /// Sets up what an empty scene has: at start-up, on reset, and before a file is loaded.
    virtual void newScene() {}
    /// Lets go of everything that belongs to the scene. Undo is suspended and has been flushed.
    virtual void clearScene() {}
    /// After the scene has been cleared and the plug-ins have been shut down.
    virtual void shutDown() {}

    /// What the subsystem keeps in scene files: this maker's Save and Load run, and its references are saved and put
    /// back, like those of any object. It needs no class descriptor, since the one of the new scene is loaded into.
    /// If it is a reference target, references to it and its GetRefID lead to that one too.
    virtual ReferenceMaker* sceneData() { return nullptr; }
    /// All objects and references of a file are in place; the post-load callbacks come next.
    virtual void sceneLoaded() {}

    const MCHAR* const name;
    const Stage stage;
};

/// The descriptor of one of the host's own classes. Define one static instance; it enters the directory by itself.
/// Whatever is saved in a scene or cloned by default needs one.
template <class T>
class BuiltInClass : public ClassDesc2 {
public:
    /// Scripts can create only the public classes.
    BuiltInClass(const SClass_ID superClassId, const Class_ID classId, const MCHAR* name, const bool isPublic = true,
                 const MCHAR* category = u"Standard")
        : superClassId(superClassId), classId(classId), name(name), category(category), isPublic(isPublic) {
        ClassDirectory::GetInstance().AddClass(this);
    }

    int IsPublic() override { return isPublic; }
    void* Create(BOOL /*loading*/ = FALSE) override {
        if constexpr (std::is_base_of_v<Animatable, T>) {
            return static_cast<Animatable*>(new T);
        } else {
            return new T;
        }
    }
    const MCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return superClassId; }
    Class_ID ClassID() override { return classId; }
    const MCHAR* Category() override { return category; }

private:
    const SClass_ID superClassId;
    const Class_ID classId;
    const MCHAR* const name;
    const MCHAR* const category;
    const bool isPublic;
};

} // namespace HostStandin
