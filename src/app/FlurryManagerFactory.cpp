/*
 * Asks for the analytics singleton on the first call, then answers later calls from the cached
 * pointer.
 */
#include "app/FlurryManagerFactory.h"

#include "analytics/FlurryManager.h"

FlurryManagerInetrface& FlurryManagerFactory::flurryManager() {
    if (!_flurryManager) _flurryManager = &createFlurryManager();
    return *_flurryManager;
}

FlurryManagerInetrface& FlurryManagerFactory::createFlurryManager() {
    return FlurryManager::getInstance();
}
