/*
 * Fetches the social application id from the packaged settings on every call, keeping no copy.
 */
#include "viral/SNManager.h"

#include "app/ConfigSettings.h"

std::string SNManager::APP_ID() {
    return ConfigSettings::getInstance().getValue(APP_ID_SETTING);
}
