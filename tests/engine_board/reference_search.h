#pragma once
// The move search done the plain way, step by step as the rules read: every
// pattern of the whole board is tested for every swap. The engine's search
// must choose exactly as this one does.
#include "engine/move_search.h"

namespace gw::test {

Move ReferenceChooseMove(const BoardReading& reading);

}  // namespace gw::test
