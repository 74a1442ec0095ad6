// Hook points for an attribution service that this game does not use: every call is accepted and
// does nothing, so the places that would report to one can call it unconditionally.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class ExtraSDKManager : public engine::Behaviour {
public:
    static ExtraSDKManager* Instance();

    bool init = false;

    void Initialize() { init = true; }
    void SetUserId(const std::string&) {}
    void FirstTime(const std::string&, const std::string&) {}
    void Retention(const std::string&, const std::string&) {}
    void Retention(const std::string&, const std::string&, double) {}
    void Retention(const std::string&, const std::string&, const std::string&) {}
    void Retention(const std::string&, const std::string&, const std::string&, double) {}
    void Purchase(const std::string&, const std::string&, const std::string&, double, const std::string&) {}
    void Release() {}
    void SetListeners(bool) {}
    void mOnReceiveDeferredLink(const std::string&) {}
    void HandleDidReceiveDeeplink(const std::string&) {}

private:
    static inline engine::Ptr<ExtraSDKManager> _instance;
};

}  // namespace game
