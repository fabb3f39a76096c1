#pragma once
// Where the game gets its analytics manager: always the one FlurryManager, made on first use.
#include "analytics/FlurryManagerInetrface.h"

class FlurryManagerFactory {
public:
    FlurryManagerFactory() = delete;

    static FlurryManagerInetrface& flurryManager();

private:
    static FlurryManagerInetrface& createFlurryManager();

    // Refers to the singleton, never owns it.
    static inline FlurryManagerInetrface* _flurryManager = nullptr;
};
