#include "foundation/startup/service_hub.h"

namespace game {

namespace {
std::unique_ptr<ServiceHub>& Slot() {
    static std::unique_ptr<ServiceHub> hub = std::make_unique<ServiceHub>();
    return hub;
}
}  // namespace

ServiceHub& ServiceHub::Get() { return *Slot(); }

void ServiceHub::Install(std::unique_ptr<ServiceHub> hub) {
    Slot() = hub ? std::move(hub) : std::make_unique<ServiceHub>();
}

}  // namespace game
