#pragma once

// Force-included into every C++ file of a clang 14 build (see Sanitizers.cmake). clang 14 names
// the dispatcher of a target_clones function "f.ifunc" instead of "f", so calls from other files
// find no symbol (fixed in clang 15). Taking the header first and emptying its macro leaves
// clang 14 with the baseline code of those functions; gcc builds keep the clones.
#include "../Source/dsp/VectorClones.h"

#undef TESSALINE_VECTOR_CLONES
#define TESSALINE_VECTOR_CLONES
