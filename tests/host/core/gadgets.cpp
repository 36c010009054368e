#include "tests/host/core/gadgets.h"

#include <host/subsystem.h>

namespace Testing {

namespace {

constexpr Class_ID HUB_CLASS_ID(0x7E57, 1);
constexpr Class_ID GADGET_CLASS_ID(0x7E57, 2);
constexpr USHORT HUB_CHUNK = 1;

HostStandin::BuiltInClass<Hub> hubClass(REF_TARGET_CLASS_ID, HUB_CLASS_ID, u"Hub");
HostStandin::BuiltInClass<FakeNode> fakeNodeClass(BASENODE_CLASS_ID, HUB_CLASS_ID, u"FakeNode");
HostStandin::BuiltInClass<Gadget> gadgetClass(REF_TARGET_CLASS_ID, GADGET_CLASS_ID, u"Gadget");

class GadgetAccessor final : public PBAccessor {
    void Set(PB2Value& value, ReferenceMaker* owner, const ParamID id, int, const TimeValue t) override {
        auto& gadget = static_cast<Gadget&>(*owner);
        gadget.events.push_back("set " + std::to_string(id));
        if (id == GadgetParam::SIZE) {
            EXPECT_EQ(gadget.block->GetFloat(id, t), value.f);
            gadget.block->SetValue(GadgetParam::DOUBLE_SIZE, t, 2 * value.f);
        }
    }

    void TabChanged(const tab_changes change, Tab<PB2Value>*, ReferenceMaker* owner, ParamID, const int at,
                    int) override {
        static_cast<Gadget*>(owner)->events.push_back((change == tab_ref_deleted ? "lost " : "table ") +
                                                      std::to_string(at));
    }
} gadgetAccessor;

class NoWeakHubs final : public PBValidator {
    BOOL Validate(PB2Value& value) override { return !static_cast<Hub*>(value.r)->weak; }
} noWeakHubs;

const ParamRow GADGET_PARAMS[] = {
    worldParam(GadgetParam::SIZE, u"size", 2.f).range(0, 10).animatable().accessor(&gadgetAccessor),
    intParam(GadgetParam::SIDES, u"sides", 4).animatable(),
    boolParam(GadgetParam::ON, u"on", true),
    colorParam(GadgetParam::TINT, u"tint", Color(1.f, 0.5f, 0.f)).animatable(),
    alphaColorParam(GadgetParam::GLOW, u"glow", AColor(0.f, 0.f, 1.f, 0.25f)),
    stringParam(GadgetParam::TITLE, u"title", u"untitled"),
    fileParam(GadgetParam::FILE, u"file", MaxSDK::AssetManagement::kPhotometricAsset),
    bitmapParam(GadgetParam::PICTURE, u"picture"),
    referenceParam(GadgetParam::PART, u"part").subAnim(),
    referenceParam(GadgetParam::SPARE, u"spare"),
    nodeParam(GadgetParam::NODE, u"node"),
    nodeParam(GadgetParam::NODES, u"nodes").table().accessor(&gadgetAccessor).validator(&noWeakHubs),
    floatParam(GadgetParam::WEIGHTS, u"weights", 1.f).table(2).animatable(),
    floatParam(GadgetParam::DOUBLE_SIZE, u"doubleSize", 4.f),
    intParam(GadgetParam::SCRATCH, u"scratch").transient(),
    obsoleteParam(GadgetParam::OLD_RADIUS, TYPE_WORLD),
};

ParamBlockDesc2 gadgetBlock({.name = u"GadgetPb", .classDesc = &gadgetClass, .version = GADGET_VERSION}, GADGET_PARAMS);

class GadgetPostLoad final : public PostLoadCallback {
public:
    explicit GadgetPostLoad(Gadget& gadget) : gadget(gadget) {}

    void proc(ILoad*) override {
        auto* info = static_cast<IParamBlock2PostLoadInfo*>(gadget.block->GetInterface(IPARAMBLOCK2POSTLOADINFO_ID));
        gadget.loadedVersion = info ? info->GetVersion() : 0;
        gadget.partWasThereAfterLoad = gadget.part() != nullptr;
        delete this;
    }

private:
    Gadget& gadget;
};

class Shelf final : public HostStandin::Subsystem {
public:
    Shelf() : Subsystem(u"test shelf", Stage::SCENE) {}

    void newScene() override { hub = TargetLock(new Hub); }
    void clearScene() override { hub = {}; }
    ReferenceMaker* sceneData() override { return hub.get(); }

    TargetLock hub;
} sceneShelf;

} // namespace

Hub& shelf() {
    return static_cast<Hub&>(*sceneShelf.hub.get());
}

Hub::Hub(const std::initializer_list<ReferenceTarget*> initial) {
    for (ReferenceTarget* target : initial) {
        ReplaceReference(NumRefs(), target);
    }
}

Hub::Hub(const std::uint32_t targetsInPlace, const std::initializer_list<ReferenceTarget*> initial)
    : ReferenceTarget(targetsInPlace) {
    for (ReferenceTarget* target : initial) {
        ReplaceReference(NumRefs(), target);
    }
}

Class_ID Hub::ClassID() {
    return HUB_CLASS_ID;
}

RefTargetHandle Hub::GetReference(const int i) {
    ++slotReads;
    return targets.at(i);
}

void Hub::SetReference(const int i, const RefTargetHandle target) {
    targets.resize(std::max(NumRefs(), i + 1));
    targets[i] = target;
}

IOResult Hub::Save(ISave* save) {
    return failsToSave ? IO_ERROR : save->WriteChunk(HUB_CHUNK, NumRefs(), weak, failsToLoad);
}

IOResult Hub::Load(ILoad* load) {
    return load->ReadChunks([&](USHORT) {
        int count = 0;
        const IOResult result = load->ReadValues(count, weak, failsToLoad);
        targets.resize(count);
        return failsToLoad ? IO_ERROR : result;
    });
}

Gadget::Gadget() {
    gadgetClass.MakeAutoParamBlocks(this);
}

Class_ID Gadget::ClassID() {
    return GADGET_CLASS_ID;
}

RefResult Gadget::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) {
    if (message == REFMSG_CHANGE) {
        events.push_back("changed " + std::to_string(block->LastNotifyParamID()));
    }
    return REF_SUCCEED;
}

IOResult Gadget::Load(ILoad* load) {
    load->RegisterPostLoadCallback(new GadgetPostLoad(*this));
    return IO_OK;
}

} // namespace Testing
