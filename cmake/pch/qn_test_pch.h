// Precompiled for test executables.
#pragma once

#include "qn_pch.h"

#include <gtest/gtest.h>
