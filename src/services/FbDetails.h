#pragma once
// The social profile the Facebook login sends: the profile's id, first name (already cut to ten
// characters by the login manager), mail address, birthday and gender, with the session's access
// token, by which the service knows the profile is the signed-in person's.
#include <string>

struct FbDetails {
    std::string externalid;
    std::string first_name;
    std::string emailid;
    std::string dob;
    std::string gender;
    std::string accessToken;
};
