#include <gtest/gtest.h>
#include "workset/workset.h"
