#pragma once

#include <cstddef>

namespace HostStandin::BlockPool {

/// Memory for the small objects that a scene has one of for each node: the node, its transform and their links. Blocks
/// are cut in turn from large stretches, so that the blocks of one node lie side by side, as the allocator would put
/// them, but without its bookkeeping; the pages of a stretch are made ready a few at a time, where the allocator would
/// fault them in one by one, and once a process has taken a few stretches, ahead of need on a thread of the pool's own.
/// A freed block waits in a list of blocks of its size for the next one. Any thread may allocate and release; a thread
/// keeps a few of the blocks that it released for itself, and cuts new blocks from a part of a stretch that it takes
/// for itself, so that the blocks that one thread makes in turn lie side by side. The stretches last as long as the
/// process.
void* allocate(std::size_t bytes);
/// With the size that the block was allocated with.
void release(void* block, std::size_t bytes) noexcept;

} // namespace HostStandin::BlockPool
