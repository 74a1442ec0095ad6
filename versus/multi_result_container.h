// The versus result panel (foundation/ports/versus_result_view.h). Stand-in until the versus work
// lands: it shows its panel with the outcome's title and close button; the ranking and the versus
// reward come with the versus work.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/ports/versus_result_view.h"

namespace game {

class MultiResultContainer : public VersusResultView {
public:
    engine::Ptr<engine::GameObject> successTitle;
    engine::Ptr<engine::GameObject> failTitle;

    void SetResult(bool isSuccess) override;

    static void Describe(engine::TypeInfo<MultiResultContainer>& t) {
        t.Field("successTitle", &MultiResultContainer::successTitle)
            .Field("failTitle", &MultiResultContainer::failTitle)
            .Field("button", &MultiResultContainer::button);
    }
};

}  // namespace game
