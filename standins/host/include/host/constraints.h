#pragma once

// Controllers that are built from other controllers or follow other nodes. The host has none of its own.

#include <host/control.h>

inline constexpr Class_ID LINKCTRL_CLASSID(0x873fe764, 0xaabe8601);
inline constexpr Class_ID ATTACH_CONTROL_CLASS_ID(0xbb27e611, 0xa72f43e7);
inline constexpr ULONG PATH_CONTROL_CLASS_ID = 0x2011;

/// Adds up the values of several controllers.
class HOST_API IListControl : public Control {
public:
    /// Null for an index past the last.
    virtual Control* GetSubCtrl(int index) = 0;
};

/// Of class LINKCTRL_CLASSID: hands a node on from one parent to the next.
class HOST_API ILinkCtrl : public Control {
public:
    virtual int GetNumTargets() = 0;
    /// Null stands for the world.
    virtual INode* GetNode(int index) = 0;
};

/// Of class PATH_CONTROL_CLASS_ID: moves a node along the shapes of others.
class HOST_API IPathPosition : public Control {
public:
    virtual int GetNumTargets() = 0;
    virtual INode* GetNode(int index) = 0;
};

/// Of class ATTACH_CONTROL_CLASS_ID: keeps a node on a face of another.
class HOST_API IAttachCtrl : public Control {
public:
    virtual INode* GetObject() = 0;
};
