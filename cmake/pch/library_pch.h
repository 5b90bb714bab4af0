// Standard headers that most library sources include, compiled once and
// reused by every library of the tree. Only the standard library belongs
// here: a change to one of the system's own headers must not rebuild it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>
