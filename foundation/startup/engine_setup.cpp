#include "foundation/startup/engine_setup.h"

#include "engine/ui/ui_label.h"
#include "foundation/text/local_string_database.h"
#include "foundation/text/string_database.h"

namespace game {

std::string TranslateLabelText(const std::string& authored) {
    if (authored.empty()) return authored;
    if (std::string text = StringDatabase::GetString(authored); text != StringDatabase::NOT_FOUND_STRING) return text;
    if (std::string text = LocalStringDatabase::GetString(authored); text != LocalStringDatabase::NOT_FOUND_STRING)
        return text;
    return authored;
}

void SetUpEngine() { engine::UILabel::SetTranslator(TranslateLabelText); }

}  // namespace game
