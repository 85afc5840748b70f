// The test binary's precompiled headers: the standard ones and the test framework.
#include "StandardHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
