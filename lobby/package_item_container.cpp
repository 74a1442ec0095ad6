/*
 * Fills one bundle row from its data and reports a press of its buy button to a listener. SetItem
 * must run first: it stores the bundle, the listener and the method name that ByuItem later uses
 * to send the message.
 */
#include "lobby/package_item_container.h"

#include "engine/io/resources.h"
#include "engine/render/texture.h"
#include "foundation/text/string_database.h"
#include "lobby/lobby_ui.h"

namespace game {

void PackageItemContainer::SetItem(const PackageData& data, engine::GameObject* listener, std::string funcName) {
    packageData = data;
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
    // The index picks the picture and the texts: bundle 3 uses package3, PACKAGE_TITLE_3 and
    // PACKAGE_DESC_3.
    const std::string index = std::to_string(data.index);
    if (mainTexture)
        mainTexture->SetMainTexture(engine::Resources::Load<engine::Texture2D>("Graphics/Texture/package" + index));
    if (packageTitleLabel) packageTitleLabel->SetText(StringDatabase::GetString("PACKAGE_TITLE_" + index));
    if (packageDescLabel) packageDescLabel->SetText(StringDatabase::GetString("PACKAGE_DESC_" + index));
    if (priceInAppLabel) priceInAppLabel->SetText(StorePriceText(data.itemId, data.localPrice));
}

void PackageItemContainer::OnClickBuyItem() { ByuItem(); }

void PackageItemContainer::ByuItem() {
    // Without a living listener or a method name the press does nothing. The message carries a
    // pointer to this row's own copy, so a receiver that needs the bundle for longer must copy it.
    if (eventListenerObject && !listenerFuncName.empty())
        eventListenerObject->SendMessage(listenerFuncName, engine::Value::Record(&packageData));
}

void PackageItemContainer::Describe(engine::TypeInfo<PackageItemContainer>& t) {
    t.Field("mainTexture", &PackageItemContainer::mainTexture)
        .Field("packageTitleLabel", &PackageItemContainer::packageTitleLabel)
        .Field("packageDescLabel", &PackageItemContainer::packageDescLabel)
        .Field("priceInAppLabel", &PackageItemContainer::priceInAppLabel)
        .Method("OnClickBuyItem", &PackageItemContainer::OnClickBuyItem)
        .Method("ByuItem", &PackageItemContainer::ByuItem);
}

}  // namespace game
