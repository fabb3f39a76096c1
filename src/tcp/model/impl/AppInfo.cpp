/*
 * Defines the one process-wide copy of each AppInfo static, with the value it has before any
 * login.
 */
#include "tcp/model/impl/AppInfo.h"

double AppInfo::loginOption = -1;
double AppInfo::loginSource = -1;
double AppInfo::dLoginState = 0;
std::string AppInfo::localUserImage;
bool AppInfo::runInLocalMode = false;

std::weak_ptr<void> AppInfo::stage;
int32_t AppInfo::buildType = 0;
std::map<std::string, std::string> AppInfo::launchVars;
bool AppInfo::AppRated = false;
std::string AppInfo::debugUserId;
