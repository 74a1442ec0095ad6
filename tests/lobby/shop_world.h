// The real Lobby scene for the shop tests: every tab unlocked, a store that starts afresh in each
// test and answers from the platform's script, the stored profile read back, the open dialogs'
// texts, and analytics purchases recorded in order with the profile as it stood at each report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/profile/security_player_prefs.h"
#include "foundation/profile/serializer.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/store.h"
#include "foundation/text/string_database.h"
#include "platform/platform.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {

class ShopWorld : public LobbyWorld {
protected:
    struct LoggedPurchase {
        std::string type, name, currency;
        double price = 0;
        int goldWhenLogged = 0;
    };

    void SetUp() override {
        LobbyWorld::SetUp();
        Port<Store>::Install(nullptr);
        Port<AnalyticsEvents>::Install(std::make_unique<PurchaseLog>(purchases_));
        profile().currentStageIndex = 30;
    }
    void TearDown() override {
        Port<AnalyticsEvents>::Install(nullptr);
        Port<Store>::Install(nullptr);
        LobbyWorld::TearDown();
    }

    // The lobby, with time for the store to start.
    void OpenShopLobby() {
        OpenLobby();
        Step(3);
    }

    static platform::ScriptedDecider& Script() { return platform::Current().Script(); }
    static void SetOnline(bool online) { platform::Current().Network().SetReachable(online); }

    static int StoreCalls(const std::string& operation) {
        int count = 0;
        for (const platform::ServiceCall& call : platform::Current().Calls().Calls())
            count += call.service == "store" && call.operation == operation ? 1 : 0;
        return count;
    }

    static std::unique_ptr<UserInfo> Stored() {
        return Serializer::Deserialize<UserInfo>(SecurityPlayerPrefs::GetString(UserInfo::kStoreKey, ""));
    }

    // The texts of the open dialogs, oldest first.
    static std::vector<std::string> DialogTexts() {
        std::vector<std::string> texts;
        for (PopupDialogController* dialog : engine::FindObjectsOfType<PopupDialogController>())
            texts.push_back(dialog->contextLabel ? dialog->contextLabel->text() : "<no text>");
        return texts;
    }
    static std::string LastDialogText() {
        std::vector<std::string> texts = DialogTexts();
        return texts.empty() ? "<no dialog>" : texts.back();
    }
    // Answers the newest dialog as its confirm button would, then lets it close.
    void ConfirmDialog() {
        std::vector<PopupDialogController*> dialogs = engine::FindObjectsOfType<PopupDialogController>();
        ASSERT_FALSE(dialogs.empty());
        dialogs.back()->OnConfirm();
        Step();
    }
    void CloseDialogs() {
        for (PopupDialogController* dialog : engine::FindObjectsOfType<PopupDialogController>()) dialog->OnCancel();
        Step();
    }

    static std::string Str(const std::string& key) { return StringDatabase::GetString(key); }

    // A store answer that grants nothing, and the key of the text its dialog shows.
    struct RefusedPurchase {
        const char* what;
        platform::ServiceAnswer answer;
        bool online;
        const char* text;
    };
    static std::vector<RefusedPurchase> RefusedPurchases() {
        return {
            {"declined", platform::ServiceAnswer::Fail("PaymentDeclined"), true, "UI_PurchaseFail"},
            {"cancelled", platform::ServiceAnswer::Cancelled(), true, "UI_PurchaseCancel"},
            {"offline", platform::ServiceAnswer::Succeed(), false, "SYSTEM_MSG_UnableConnectNetwork"},
        };
    }
    // Starts a purchase with `buy` while the store is set to answer as `refused` says, and checks
    // the dialog it ends in; the caller checks what stayed ungranted, then calls EndRefusedPurchase.
    template <typename Buy>
    void TryRefusedPurchase(const RefusedPurchase& refused, Buy&& buy) {
        Script().Queue(platform::ServiceDecision::StorePurchase, refused.answer);
        SetOnline(refused.online);
        buy();
        Step(3);
        SetOnline(true);
        EXPECT_EQ(LastDialogText(), Str(refused.text));
    }
    void EndRefusedPurchase() {
        CloseDialogs();
        Script().Clear();
    }

    std::vector<LoggedPurchase>& purchases() { return *purchases_; }

private:
    class PurchaseLog : public AnalyticsEvents {
    public:
        explicit PurchaseLog(std::shared_ptr<std::vector<LoggedPurchase>> log) : log_(std::move(log)) {}
        void LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                         const std::string& priceCurrency) override {
            log_->push_back({type, name, priceCurrency, priceAmount, Common::mainUserInfo->gold});
        }

    private:
        std::shared_ptr<std::vector<LoggedPurchase>> log_;
    };

    std::shared_ptr<std::vector<LoggedPurchase>> purchases_ = std::make_shared<std::vector<LoggedPurchase>>();
};

}  // namespace game::testing
