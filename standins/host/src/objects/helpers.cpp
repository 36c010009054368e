// Objects that only mark a place: the target of a look-at node and the head of a group.

#include "standins/host/src/objects/iconobject.h"

#include <host/subsystem.h>

namespace HostStandin {
namespace {

class Target final : public IconObject<GeomObject> {
public:
    Class_ID ClassID() override { return {TARGET_CLASS_ID, 0}; }
    const MCHAR* GetObjectName() override { return u"Target"; }
    int IsRenderable() override { return FALSE; }
};

class Dummy final : public IconObject<HelperObject> {
public:
    Class_ID ClassID() override { return {DUMMY_CLASS_ID, 0}; }
    const MCHAR* GetObjectName() override { return u"Dummy"; }
};

BuiltInClass<Target> targetClass(GEOMOBJECT_CLASS_ID, {TARGET_CLASS_ID, 0}, u"Targetobject");
BuiltInClass<Dummy> dummyClass(HELPER_CLASS_ID, {DUMMY_CLASS_ID, 0}, u"Dummy");

} // namespace
} // namespace HostStandin
