#include "standins/host/src/files/archivecheck.h"

#include "standins/host/src/files/chunks.h"
#include "standins/host/src/params/blockdescs.h"
#include "standins/host/src/params/keyedvalues.h"
#include "standins/host/src/scene/nodestate.h"

#include <host/classdesc.h>
#include <host/lifecycle.h>
#include <host/paramblock.h>

#include <cmath>
#include <map>
#include <optional>

namespace HostStandin {

namespace {

// As IParamBlock2::Save writes them.
constexpr USHORT BLOCK_HEADER_CHUNK = 1;
constexpr USHORT BLOCK_PARAM_CHUNK = 2;

/// Reads chunks and nothing else: no object is made while a file is checked.
class PlainReader final : public ChunkReader {
public:
    ReferenceTarget* GetAddr(int) override { return nullptr; }
    void RegisterPostLoadCallback(PostLoadCallback* callback) override { delete callback; }
};

/// What a slot may hold: objects of one of these families, or nothing at all when there are none.
struct Expected {
    std::vector<SClass_ID> families;
    const MCHAR* description = u"nothing";
    /// The slot's owner casts nothing, so any object but a block may be there.
    bool anyButABlock = false;
};

const Expected ANY_BUT_A_BLOCK{{}, u"", true};

struct FamilyName {
    SClass_ID family;
    const MCHAR* description;
};

constexpr FamilyName FAMILY_NAMES[] = {
    {BASENODE_CLASS_ID, u"a node"},
    {MATERIAL_CLASS_ID, u"a material"},
    {TEXMAP_CLASS_ID, u"a map"},
    {CTRL_FLOAT_CLASS_ID, u"a float controller"},
    {CTRL_POINT3_CLASS_ID, u"a point controller"},
    {CTRL_POINT4_CLASS_ID, u"a colour controller"},
    {CTRL_MATRIX3_CLASS_ID, u"a transform controller"},
};

Expected family(const SClass_ID id) {
    const auto found = std::ranges::find(FAMILY_NAMES, id, &FamilyName::family);
    return {{id}, found == std::end(FAMILY_NAMES) ? u"another class" : found->description};
}

/// What a node's slots hold, as INode reads them.
Expected nodeSlot(const int slot) {
    switch (slot) {
    case NodeState::TRANSFORM:
        return family(CTRL_MATRIX3_CLASS_ID);
    case NodeState::OBJECT:
        return {{GEN_DERIVOB_CLASS_ID, GEOMOBJECT_CLASS_ID, CAMERA_CLASS_ID, LIGHT_CLASS_ID, SHAPE_CLASS_ID,
                 HELPER_CLASS_ID, SYSTEM_CLASS_ID, WSM_CLASS_ID},
                u"an object"};
    case NodeState::MATERIAL:
        return family(MATERIAL_CLASS_ID);
    case NodeState::VISIBILITY:
        return family(CTRL_FLOAT_CLASS_ID);
    default:
        return {{}, u"nothing"};
    }
}

/// What a block's parameter holds in its slot: its target, or the controller of its number.
Expected parameterSlot(const ParamType2 type) {
    switch (root_type(type)) {
    case TYPE_MTL:
        return family(MATERIAL_CLASS_ID);
    case TYPE_TEXMAP:
        return family(TEXMAP_CLASS_ID);
    case TYPE_INODE:
        return family(BASENODE_CLASS_ID);
    case TYPE_REFTARG:
        return ANY_BUT_A_BLOCK;
    default:
        if (const SClass_ID controller = controllerClassFor(type)) {
            return family(controller);
        }
        return {{}, u"nothing"};
    }
}

/// A saved parameter block, as far as the check needs it.
struct SavedBlock {
    BlockIdentity identity;
    ParamBlockDesc2* desc = nullptr;
    /// The type of the parameter that owns each slot.
    std::map<int, ParamType2> slotTypes;
    std::optional<ParamID> nonFinite;
    int slotCount = 0;
};

[[noreturn]] void refuse(const MSTR& fault) {
    throw HostError(u"The file is damaged: " + fault + u".");
}

MSTR quoted(const MSTR& text) {
    return u"\"" + text + u"\"";
}

MSTR numeral(const int value) {
    return MSTR::FromUTF8(std::to_string(value));
}

const MCHAR* article(const SavedObject& object) {
    return object.isFixed ? u"the scene's " : u"a ";
}

bool allFinite(ChunkReader& in, const int count) {
    for (int i = 0; i < count; ++i) {
        float value = 0.f;
        if (in.ReadValue(value) != IO_OK || !std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

/// A parameter whose declared default is not a number marks "nothing stored yet" with it.
bool mayBeNonFinite(const ParamDef& def) {
    return !std::isfinite(def.def.f) || !std::isfinite(def.def.p.x) || !std::isfinite(def.def.p.y) ||
           !std::isfinite(def.def.p.z);
}

/// Numbers are checked here; what else a parameter holds is left to the block's own loading.
IOResult readParam(ChunkReader& in, SavedBlock& block) {
    ParamID id = 0;
    int type = 0;
    std::vector<int> slots;
    if (!block.desc || in.ReadValues(id, type, slots) != IO_OK) {
        return IO_ERROR;
    }
    const int index = block.desc->IDtoIndex(id);
    if (index < 0 || block.desc->GetParamDef(id).type != type) {
        return IO_OK;
    }
    for (const int slot : slots) {
        if (slot >= 0) {
            block.slotTypes[slot] = static_cast<ParamType2>(type);
        }
    }
    const ParamStorage kind = storage_of(static_cast<ParamType2>(type));
    const int floats = kind == ParamStorage::FLOAT                                    ? 1
                       : kind == ParamStorage::POINT3 || kind == ParamStorage::POINT4 ? 4
                                                                                      : 0;
    if (floats && !block.nonFinite && !mayBeNonFinite(block.desc->GetParamDef(id)) &&
        !allFinite(in, floats * int(slots.size()))) {
        block.nonFinite = id;
    }
    return IO_OK;
}

std::optional<SavedBlock> readBlock(const SavedObject& object) {
    if (object.isFixed || object.superClassId != PARAMETER_BLOCK2_CLASS_ID) {
        return std::nullopt;
    }
    SavedBlock block;
    PlainReader in;
    in.start(object.data);
    const IOResult result = in.ReadChunks([&](const USHORT id) {
        if (id == BLOCK_HEADER_CHUNK) {
            DWORD version = 0;
            const IOResult header = in.ReadValues(block.identity.superClassId, block.identity.classId,
                                                  block.identity.id, block.identity.name, version, block.slotCount);
            block.desc = header == IO_OK ? findBlockDesc(block.identity) : nullptr;
            return header;
        }
        return id == BLOCK_PARAM_CHUNK ? readParam(in, block) : IO_OK;
    });
    if (result != IO_OK || !block.desc) {
        refuse(u"a parameter block has no description that is known");
    }
    // The block would make room for every slot that it claims.
    if (block.slotCount != std::ssize(object.references)) {
        refuse(u"the parameter block " + quoted(block.identity.name) + u" claims " + numeral(block.slotCount) +
               u" references and has " + numeral(int(object.references.size())));
    }
    return block;
}

class Check {
public:
    explicit Check(const std::vector<SavedObject>& objects) : objects(objects) {
        for (const SavedObject& object : objects) {
            blocks.push_back(readBlock(object));
        }
    }

    void run() const {
        for (std::size_t number = 0; number < objects.size(); ++number) {
            checkNumbers(number);
            checkBlocksOf(objects[number]);
            const std::vector<int>& references = objects[number].references;
            for (int slot = 0; slot < std::ssize(references); ++slot) {
                if (references[slot] >= 0) {
                    checkSlot(number, slot, std::size_t(references[slot]));
                }
            }
        }
        checkOneOwnerEach();
    }

private:
    void checkNumbers(const std::size_t number) const {
        if (const auto& block = blocks[number]; block && block->nonFinite) {
            refuse(u"the parameter " + quoted(block->desc->GetParamDef(*block->nonFinite).int_name) +
                   u" of the block " + quoted(block->identity.name) + u" is not a finite number");
        }
    }

    /// Every block that the class makes by itself, where it puts it.
    void checkBlocksOf(const SavedObject& object) const {
        auto* desc = object.isFixed ? nullptr
                                    : dynamic_cast<ClassDesc2*>(
                                          ClassDirectory::GetInstance().FindClass(object.superClassId, object.classId));
        for (int i = 0; desc && i < desc->NumParamBlockDescs(); ++i) {
            const BlockHeader& header = desc->GetParamBlockDesc(i)->Header();
            if (header.reference == BlockHeader::NO_AUTO_CONSTRUCT) {
                continue;
            }
            const int target =
                header.reference < std::ssize(object.references) ? object.references[header.reference] : -1;
            const bool present = target >= 0 && blocks[target] && blocks[target]->identity.id == header.id;
            if (!present && target >= 0) {
                refuse(u"reference " + numeral(header.reference) + u" of an object of the class " +
                       quoted(object.name) + u" holds " + article(objects[target]) + quoted(objects[target].name) +
                       u" where it takes its parameter block " + quoted(header.name));
            }
            if (!present) {
                refuse(u"an object of the class " + quoted(object.name) + u" lacks its parameter block " +
                       quoted(header.name));
            }
        }
    }

    void checkSlot(const std::size_t maker, const int slot, const std::size_t target) const {
        const SavedObject& owner = objects[maker];
        const SavedObject& held = objects[target];
        if (const auto& block = blocks[target]) {
            checkBlockPlace(owner, slot, *block);
            return;
        }
        const Expected expected = expectedIn(maker, slot);
        const bool fits =
            expected.anyButABlock || (!held.isFixed && std::ranges::count(expected.families, held.superClassId) > 0);
        if (!fits) {
            refuse(u"reference " + numeral(slot) + u" of an object of the class " + quoted(owner.name) + u" holds " +
                   article(held) + quoted(held.name) + u" where it takes " + expected.description);
        }
    }

    /// A block belongs in the slot where its owner's class puts it.
    static void checkBlockPlace(const SavedObject& owner, const int slot, const SavedBlock& block) {
        const BlockIdentity& identity = block.identity;
        const bool ownerless = identity.superClassId == 0;
        const bool isOwner = owner.superClassId == identity.superClassId && owner.classId == identity.classId &&
                             block.desc->Header().reference == slot;
        if (!ownerless && !isOwner) {
            refuse(u"reference " + numeral(slot) + u" of an object of the class " + quoted(owner.name) +
                   u" holds the parameter block " + quoted(identity.name) + u" of another class");
        }
    }

    Expected expectedIn(const std::size_t maker, const int slot) const {
        if (const auto& block = blocks[maker]) {
            const auto found = block->slotTypes.find(slot);
            return found == block->slotTypes.end() ? ANY_BUT_A_BLOCK : parameterSlot(found->second);
        }
        if (objects[maker].superClassId == BASENODE_CLASS_ID) {
            return nodeSlot(slot);
        }
        return ANY_BUT_A_BLOCK;
    }

    /// A block with two owners would be changed through each of them, and deleted by the first to go.
    void checkOneOwnerEach() const {
        std::vector<int> owners(objects.size());
        for (const SavedObject& object : objects) {
            for (const int target : object.references) {
                if (target >= 0 && blocks[target] && ++owners[target] > 1) {
                    refuse(u"the parameter block " + quoted(blocks[target]->identity.name) + u" has two owners");
                }
            }
        }
    }

    const std::vector<SavedObject>& objects;
    std::vector<std::optional<SavedBlock>> blocks;
};

} // namespace

void checkSavedObjects(const std::vector<SavedObject>& objects) {
    Check(objects).run();
}

} // namespace HostStandin
