// Precompiled once and shared by every test executable.
#pragma once

#include "qn_pch.h"

#include <gtest/gtest.h>
