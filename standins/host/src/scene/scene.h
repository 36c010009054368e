#pragma once

#include "standins/host/src/core/flatindex.h"
#include "standins/host/src/core/readypages.h"
#include "standins/host/src/scene/nodestate.h"

#include <host/subsystem.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace HostStandin {

/// Nodes by their handle. Node handles are given out in turn and never again, so each is a node's place in a table
/// that grows by blocks as the handles do: a place takes the room of a pointer, and is found without a search.
class NodesByHandle {
public:
    /// Whether any node has been entered since the table was last let go of.
    bool hasTable() const { return !blocks.empty(); }

    INode* find(const ULONG handle) const {
        const std::size_t block = handle >> BLOCK_BITS;
        return block < blocks.size() && blocks[block] ? blocks[block][handle & (BLOCK_SIZE - 1)] : nullptr;
    }
    void set(const ULONG handle, INode* node) {
        const std::size_t block = handle >> BLOCK_BITS;
        if (block >= blocks.size()) {
            blocks.resize(block + 1);
        }
        if (!blocks[block]) {
            // A block comes as fresh pages from the system, which are made ready at once rather than faulted in one by
            // one as it is cleared.
            blocks[block].reset(new INode*[BLOCK_SIZE]);
            makeReadyForWriting(blocks[block].get(), BLOCK_SIZE * sizeof(INode*));
            std::fill_n(blocks[block].get(), BLOCK_SIZE, nullptr);
        }
        blocks[block][handle & (BLOCK_SIZE - 1)] = node;
    }
    void erase(const ULONG handle) {
        const std::size_t block = handle >> BLOCK_BITS;
        if (block < blocks.size() && blocks[block]) {
            blocks[block][handle & (BLOCK_SIZE - 1)] = nullptr;
        }
    }

private:
    static constexpr unsigned BLOCK_BITS = 14;
    static constexpr std::size_t BLOCK_SIZE = std::size_t(1) << BLOCK_BITS;

    /// Null where no handle of a block has been entered.
    std::vector<std::unique_ptr<INode*[]>> blocks;
};

/// The nodes of the open scene, with the indexes that keep work on one of them independent of their number.
class Scene final : public Subsystem {
public:
    Scene() : Subsystem(u"Nodes", Stage::SCENE) {}

    static Scene& instance();

    INode* root() const { return rootNode; }
    /// A root that the scene owns, for itself or an XRef scene.
    INode* makeRoot();

    /// These are undoable. A node that has left lives on only as long as something locks it.
    void add(INode& node, INode& parent);
    void remove(INode& node);

    INode* findByHandle(ULONG handle) const;
    INode* findByName(const MCHAR* name) const;
    NodeName uniqueName(std::u16string_view name);
    /// A node must not be in the index while its name changes.
    void enterIndex(INode& node);
    void leaveIndex(INode& node);
    /// For a node that is being destroyed while in the scene.
    void forget(INode& node);

    /// Undoable. Answers whether anything changed, which the caller then announces.
    bool setSelected(INode& node, bool selected);
    const std::vector<INode*>& selection();

    void newScene() override;
    void clearScene() override;
    ReferenceMaker* sceneData() override { return rootNode; }
    void sceneLoaded() override;

private:
    void enterNameIndex(INode& node, std::uint64_t hash);
    void leaveNameIndex(INode& node, std::uint64_t hash);
    void release(INode& node);
    void exchangePresence(INode& node, NodePlace& place);
    void exchangeSelected(INode& node, bool& selected);

    INode* rootNode = nullptr;
    NodesByHandle nodesByHandle;
    /// By a hash of the name in lower case: the oldest node of each hash and, for the hashes that several nodes share,
    /// all of them by handle. So a name that is free, as a new node's mostly is, costs one read of the index.
    FlatIndex<INode*> oldestByName;
    std::unordered_map<std::uint64_t, std::map<ULONG, INode*>> sharedNames;
    /// For each stem of a made name, the last number given to it and the stem's hash, which every name made of it
    /// starts from.
    struct StemNumbers {
        int last = 0;
        std::uint64_t hash = 0;
    };
    /// The numbers of the stems. Names are mostly made of one stem many times in a row, as a clone after clone is
    /// named after the same node: the last stem asked for is kept at hand, so that its name is not looked up again.
    class NameNumbers {
    public:
        StemNumbers& of(std::u16string_view stem);
        void clear() {
            byStem.clear();
            last = nullptr;
        }

    private:
        std::map<std::u16string, StemNumbers, std::less<>> byStem;
        std::pair<const std::u16string, StemNumbers>* last = nullptr;
    };
    NameNumbers lastNameNumbers;
    /// How many nodes have left the scene, by being destroyed or taken out of it.
    std::size_t departedNodes = 0;
    /// In the index, by which the teardown knows how many nodes it is to go through.
    std::size_t nodesInScene = 0;

    /// Selected nodes by when they were selected, and the same as a list that is made on demand.
    ULONGLONG selectionCounter = 0;
    std::unordered_map<INode*, ULONGLONG> selectionOrder;
    std::optional<std::vector<INode*>> selectionList;
};

} // namespace HostStandin
