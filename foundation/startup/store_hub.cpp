/*
 * Owns the store hub in use, starting with the platform's own. Installing null brings back a new
 * PlatformStoreHub, so Get() has an object to return.
 */
#include "foundation/startup/store_hub.h"

#include "foundation/startup/platform_store_hub.h"

namespace game {

namespace {
std::unique_ptr<StoreHub>& Slot() {
    static std::unique_ptr<StoreHub> hub = std::make_unique<PlatformStoreHub>();
    return hub;
}
}  // namespace

StoreHub& StoreHub::Get() { return *Slot(); }

void StoreHub::Install(std::unique_ptr<StoreHub> hub) {
    Slot() = hub ? std::move(hub) : std::make_unique<PlatformStoreHub>();
}

}  // namespace game
