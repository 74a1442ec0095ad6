// Memory for engine objects (game objects, components, tweens, assets): blocks in size classes,
// carved in order from 2 MB chunks that the kernel is asked to back with huge pages. A crowd of
// models made one after another then sits together on a few pages, so a frame that walks it
// does not spend its time translating addresses. Objects are made and freed on the main thread
// only, like their handles.
#pragma once

#include <cstddef>

namespace engine::detail {

void* AllocateObjectMemory(std::size_t size, std::size_t alignment);
void FreeObjectMemory(void* block, std::size_t size, std::size_t alignment);

}  // namespace engine::detail
