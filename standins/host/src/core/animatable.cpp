#include "standins/host/src/core/readypages.h"

#include <host/assets.h>
#include <host/classdesc.h>
#include <host/paramblock.h>

#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

namespace {

/// Handles are handed out in order and never again, so each is the place of its object in a table. That of an object
/// that is gone is null. The table grows by blocks that never move, so that looking up a handle, and entering or
/// leaving an object, takes no lock.
class HandleTable {
public:
    using Place = std::atomic<Animatable*>;

    std::uint32_t enter(Animatable* anim) {
        const AnimHandle handle = issued.fetch_add(1, std::memory_order_relaxed);
        Place* block = blocks.at(handle >> BLOCK_BITS).load(std::memory_order_acquire);
        if (!block) {
            block = addBlock(handle >> BLOCK_BITS);
        }
        block[handle & (BLOCK_SIZE - 1)].store(anim, std::memory_order_release);
        return std::uint32_t(handle);
    }

    void leave(const AnimHandle handle) {
        placeOf(handle)->store(nullptr, std::memory_order_seq_cst);
        // A walk over all objects may be reading this one: it is not to go before the walk has let go of it.
        if (walks.load(std::memory_order_seq_cst) > 0) {
            const std::scoped_lock wait(walking);
        }
    }

    Animatable* find(const AnimHandle handle) const {
        const Place* place = placeOf(handle);
        return place ? place->load(std::memory_order_acquire) : nullptr;
    }

    template <class Visit>
    void forEach(const Visit& visit) {
        const std::scoped_lock lock(walking);
        walks.fetch_add(1, std::memory_order_seq_cst);
        const AnimHandle end = issued.load(std::memory_order_acquire);
        for (AnimHandle handle = 1; handle < end; ++handle) {
            // In one order with the leaving: either this finds the place empty, or the leaving sees the walk.
            const Place* place = placeOf(handle);
            if (Animatable* anim = place ? place->load(std::memory_order_seq_cst) : nullptr) {
                visit(*anim);
            }
        }
        walks.fetch_sub(1, std::memory_order_seq_cst);
    }

private:
    static constexpr unsigned BLOCK_BITS = 16;
    static constexpr AnimHandle BLOCK_SIZE = AnimHandle(1) << BLOCK_BITS;
    /// As many handles as a 32-bit number holds.
    static constexpr std::size_t BLOCK_COUNT = std::size_t(1) << 16;

    Place* placeOf(const AnimHandle handle) const {
        const AnimHandle block = handle >> BLOCK_BITS;
        Place* places = block < BLOCK_COUNT ? blocks[block].load(std::memory_order_acquire) : nullptr;
        return places ? places + (handle & (BLOCK_SIZE - 1)) : nullptr;
    }

    Place* addBlock(const std::size_t index) {
        const std::scoped_lock lock(growing);
        Place* block = blocks[index].load(std::memory_order_relaxed);
        if (!block) {
            // A block is large enough to come as fresh pages from the system, which would otherwise be faulted in
            // one by one while it is cleared: they are made ready for writing at once.
            void* memory = ::operator new(sizeof(Place) * BLOCK_SIZE);
            HostStandin::makeReadyForWriting(memory, sizeof(Place) * BLOCK_SIZE);
            block = new (memory) Place[BLOCK_SIZE]();
            blocks[index].store(block, std::memory_order_release);
        }
        return block;
    }

    /// 0 is no handle.
    std::atomic<AnimHandle> issued = 1;
    std::mutex growing;
    std::mutex walking;
    std::atomic<int> walks = 0;
    std::array<std::atomic<Place*>, BLOCK_COUNT> blocks{};
};

/// Made when the library is loaded, before any static object of a plug-in, and never torn down: so reached without a
/// first-use check, however early or late an object comes or goes.
constinit HandleTable handles;
static_assert(std::is_trivially_destructible_v<HandleTable>, "objects may leave after the host's statics are gone");

auto hasIds(const Class_ID classId, const SClass_ID superClassId, const DWORD subId) {
    return [=](const AppDataChunk& chunk) {
        return chunk.classID == classId && chunk.superClassID == superClassId && chunk.subID == subId;
    };
}

} // namespace

Animatable::Animatable() : animHandle(handles.enter(this)) {}

Animatable::~Animatable() {
    handles.leave(animHandle);
}

Animatable* Animatable::GetAnimByHandle(const AnimHandle handle) {
    return handles.find(handle);
}

void Animatable::ClearFlagInAllAnimatables(const DWORD mask) {
    handles.forEach([mask](Animatable& anim) { anim.ClearAFlag(mask); });
}

void Animatable::GetClassName(MSTR& name) {
    ClassDesc* desc = ClassDirectory::GetInstance().FindClass(SuperClassID(), ClassID());
    name = desc ? desc->ClassName() : u"Animatable";
}

MSTR Animatable::ClassName() {
    MSTR name;
    GetClassName(name);
    return name;
}

BOOL Animatable::IsAnimated() {
    const int count = NumSubs();
    for (int i = 0; i < count; ++i) {
        if (Animatable* sub = SubAnim(i); sub && sub->IsAnimated()) {
            return TRUE;
        }
    }
    return FALSE;
}

IParamBlock2* Animatable::GetParamBlockByID(const BlockID id) {
    for (int i = 0; i < NumParamBlocks(); ++i) {
        if (IParamBlock2* block = GetParamBlock(i); block && block->ID() == id) {
            return block;
        }
    }
    return nullptr;
}

void Animatable::EnumAuxFiles(AssetEnumCallback&, const DWORD flags) {
    if (flags & FILE_ENUM_CHECK_AWORK1) {
        SetAFlag(A_WORK1);
    }
}

void Animatable::AddAppDataChunk(AppDataChunk chunk) {
    RemoveAppDataChunk(chunk.classID, chunk.superClassID, chunk.subID);
    if (!appData) {
        appData = std::make_unique<std::vector<AppDataChunk>>();
    }
    appData->push_back(std::move(chunk));
}

const AppDataChunk* Animatable::GetAppDataChunk(const Class_ID classId, const SClass_ID superClassId,
                                                const DWORD subId) const {
    const std::span<const AppDataChunk> chunks = AppDataChunks();
    const auto found = std::ranges::find_if(chunks, hasIds(classId, superClassId, subId));
    return found == chunks.end() ? nullptr : &*found;
}

BOOL Animatable::RemoveAppDataChunk(const Class_ID classId, const SClass_ID superClassId, const DWORD subId) {
    return appData && std::erase_if(*appData, hasIds(classId, superClassId, subId)) > 0;
}
