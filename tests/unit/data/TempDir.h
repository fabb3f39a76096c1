#pragma once
// The data tests' temporary directory is the shared one.
#include "support/TempDir.h"
