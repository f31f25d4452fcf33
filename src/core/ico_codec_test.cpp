#include "core/ico_codec.h"

#include <gtest/gtest.h>
