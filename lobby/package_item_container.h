// One row of the bundle shop: the bundle's picture, title, contents and store price, and its buy
// button, which hands the bundle to the shop window by method name.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "foundation/data/shop_data.h"

namespace game {

class PackageItemContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::UITexture> mainTexture;
    engine::Ptr<engine::UILabel> packageTitleLabel;
    engine::Ptr<engine::UILabel> packageDescLabel;
    engine::Ptr<engine::UILabel> priceInAppLabel;
    PackageData packageData;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;

    void SetItem(const PackageData& data, engine::GameObject* listener, std::string funcName);
    void OnClickBuyItem();
    void ByuItem();

    static void Describe(engine::TypeInfo<PackageItemContainer>& t);
};

}  // namespace game
