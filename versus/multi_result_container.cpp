#include "versus/multi_result_container.h"

namespace game {

void MultiResultContainer::SetResult(bool isSuccess) {
    if (button) button->SetActive(false);
    if (successTitle) successTitle->SetActive(isSuccess);
    if (failTitle) failTitle->SetActive(!isSuccess);
    gameObject().SetActive(true);
    if (button) button->SetActive(true);
}

}  // namespace game
