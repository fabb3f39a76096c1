#pragma once
// The client tests' scratch folder is the shared temporary directory.
#include "support/TempDir.h"

namespace clienttest {

using ScratchDir = testutil::TempDir;

}  // namespace clienttest
