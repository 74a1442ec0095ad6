/*
 * Applies name=value edits to the stored profile. Each text becomes a field name and a JSON value;
 * WriteProfile then loads the profile, edits a JSON copy of its fields, rebuilds a UserInfo from
 * that copy, bounds it and saves it. An edit that is refused throws before the save.
 */
#include "tools/write_profile/profile_writer.h"

#include <memory>
#include <stdexcept>

#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"

namespace game::tools {

namespace {

bool SameKind(const nlohmann::json& stored, const nlohmann::json& given) {
    // JSON values keep signed, unsigned and floating numbers as separate types, so this lets 5, -5
    // and 5.5 count as one kind.
    if (stored.is_number() && given.is_number()) return true;
    if (stored.is_array() && given.is_array()) return true;
    return stored.type() == given.type();
}

}  // namespace

ProfileEdit ParseProfileEdit(const std::string& text) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw std::invalid_argument("expected name=value, found '" + text + "'");
    ProfileEdit edit{text.substr(0, eq), {}};
    const std::string value = text.substr(eq + 1);
    // Parse exceptions are off, so text that is not JSON is kept as a string: level=5 gives a
    // number, name=Bob the string "Bob".
    edit.value = nlohmann::json::parse(value, nullptr, false);
    if (edit.value.is_discarded()) edit.value = value;
    return edit;
}

nlohmann::json WriteProfile(const std::vector<ProfileEdit>& edits) {
    auto profile = std::make_shared<UserInfo>();
    Common::mainUserInfo = profile;
    profile->LoadData();
    nlohmann::json fields = Common::mainUserInfo->ToSerialFields();
    for (const ProfileEdit& edit : edits) {
        auto stored = fields.find(edit.field);
        if (stored == fields.end()) throw std::invalid_argument("the profile has no field '" + edit.field + "'");
        if (!SameKind(*stored, edit.value))
            throw std::invalid_argument("'" + edit.field + "' holds " + std::string(stored->type_name()) + ", not " +
                                        edit.value.type_name());
        *stored = edit.value;
    }
    UserInfo edited;
    try {
        edited = UserInfo::FromSerialFields(SerialFields(fields));
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("the profile cannot hold these values: ") + e.what());
    }
    edited.BoundStoredValues();
    *Common::mainUserInfo = edited;
    Common::mainUserInfo->SaveData();
    // Read back from the profile, so the result reflects the bounding step and not just the edits
    // as given.
    return Common::mainUserInfo->ToSerialFields();
}

}  // namespace game::tools
