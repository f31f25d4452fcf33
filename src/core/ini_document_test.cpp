#include "core/ini_document.h"

#include <gtest/gtest.h>
