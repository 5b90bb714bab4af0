// Headers that nearly every test includes, compiled once for all test
// executables. Only the standard library and GoogleTest belong here: the
// system's own headers change too often for a shared precompiled header.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
