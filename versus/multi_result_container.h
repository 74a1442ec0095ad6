// The versus result panel. Stand-in until the versus work lands: it shows its panel with the
// outcome's title and close button; the ranking and the versus reward come with the versus work.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class MultiResultContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> successTitle;
    engine::Ptr<engine::GameObject> failTitle;
    engine::Ptr<engine::GameObject> button;

    void SetResult(bool isSuccess);

    static void Describe(engine::TypeInfo<MultiResultContainer>& t) {
        t.Field("successTitle", &MultiResultContainer::successTitle)
            .Field("failTitle", &MultiResultContainer::failTitle)
            .Field("button", &MultiResultContainer::button);
    }
};

}  // namespace game
