/*
 * Turns a person into a JSON object and builds one from configuration under the same key names, so
 * a key changed on one side has to change on the other.
 */
#include "device/SocialPerson.h"

#include "device/ConfigReader.h"

namespace rt {

nlohmann::json SocialPerson::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    auto put = [&](const char* key, const std::string& value) {
        if (!value.empty()) j[key] = value;
    };
    put("id", id);
    put("name", name);
    put("first_name", firstName);
    put("email", email);
    put("birthday", birthday);
    put("gender", gender);
    // Written even when false, unlike the empty texts, so the key is present in the result.
    j["installed"] = installed;
    return j;
}

SocialPerson SocialPerson::fromConfig(const ConfigReader& reader) {
    SocialPerson p;
    p.id = reader.text("id", "");
    p.name = reader.text("name", "");
    p.firstName = reader.text("first_name", "");
    p.email = reader.text("email", "");
    p.birthday = reader.text("birthday", "");
    p.gender = reader.text("gender", "");
    p.installed = reader.boolean("installed", false);
    return p;
}

}  // namespace rt
