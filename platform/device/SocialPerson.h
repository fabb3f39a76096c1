#pragma once
// One person as the social network's graph answers describe them: the signed-in profile or a friend.
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class ConfigReader;

struct SocialPerson {
    std::string id;
    std::string name;
    std::string firstName;
    std::string email;
    std::string birthday;  // MM/DD/YYYY as the network gives it
    std::string gender;
    bool installed = false;  // whether this person has the game

    // The fields as the graph answer spells them ("first_name", "installed", ...), leaving out empty ones.
    nlohmann::json toJson() const;
    static SocialPerson fromConfig(const ConfigReader& reader);
};

}  // namespace rt
