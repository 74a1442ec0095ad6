/*
 * Holds the one installed hub and supplies the default answers that need a game object. The slot
 * is never empty, so Get() can dereference it unchecked.
 */
#include "foundation/startup/service_hub.h"

#include "engine/core/game_object.h"

namespace game {

namespace {
std::unique_ptr<ServiceHub>& Slot() {
    static std::unique_ptr<ServiceHub> hub = std::make_unique<ServiceHub>();
    return hub;
}
}  // namespace

ServiceHub& ServiceHub::Get() { return *Slot(); }

void ServiceHub::LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& method,
                            bool isManually) {
    (void)isManually;
    // The overlay is hidden even when there is no listener or method to call.
    if (loading) loading->SetActive(false);
    if (listener && !method.empty()) listener->SendMessage(method);
}

void ServiceHub::CloudSave(engine::GameObject* listener, const std::string& method, bool isPurchase) {
    (void)isPurchase;
    if (listener && !method.empty()) listener->SendMessage(method);
}

void ServiceHub::Install(std::unique_ptr<ServiceHub> hub) {
    // Replacing the hub destroys the old one, so don't keep a reference from Get() across this
    // call.
    Slot() = hub ? std::move(hub) : std::make_unique<ServiceHub>();
}

}  // namespace game
