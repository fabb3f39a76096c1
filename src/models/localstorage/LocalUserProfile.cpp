/*
 * Builds the profile record from its arguments, moving the two texts into place and storing the
 * numbers without any range check.
 */
#include "models/localstorage/LocalUserProfile.h"

#include <utility>

LocalUserProfile::LocalUserProfile(std::string loggedInID, double loggedInAs, double dID,
                                   double loggedInSource, std::string extid, double logInCount)
    : loggedInID(std::move(loggedInID)),
      loggedInAs(loggedInAs),
      dID(dID),
      loggedInSource(loggedInSource),
      extid(std::move(extid)),
      logInCount(logInCount) {}
