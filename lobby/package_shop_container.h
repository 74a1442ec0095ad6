// The bundle shop window: the bundles not owned yet, bought through the store. The Store tab
// opens it; the lobby's back key closes it. Filled in by the bundle shop's work; until then the
// window only shows and closes.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"

namespace game {

class PackageShopContainer : public engine::Behaviour {
public:
    // Run once when the window closes (the Store tab refreshes its bundle button).
    std::function<void()> callBack;

    void PackageShopInitialize(bool isFromShop, bool isFromStage);
    void OnClose();

    static void Describe(engine::TypeInfo<PackageShopContainer>& t);
};

}  // namespace game
