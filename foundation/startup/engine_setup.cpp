#include "foundation/startup/engine_setup.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_label.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/local_string_database.h"
#include "foundation/text/string_database.h"

namespace game {

std::string TranslateLabelText(const std::string& authored) {
    if (authored.empty()) return authored;
    if (std::string text = StringDatabase::GetString(authored); text != StringDatabase::NOT_FOUND_STRING) return text;
    // A label is created with its scene active, so the active scene tells whose label it is.
    if (engine::SceneManager::GetActiveScene().name() == GameManager::kStartupScene) {
        if (std::string text = LocalStringDatabase::GetString(authored); text != LocalStringDatabase::NOT_FOUND_STRING)
            return text;
    }
    return authored;
}

void SetUpEngine() { engine::UILabel::SetTranslator(TranslateLabelText); }

}  // namespace game
