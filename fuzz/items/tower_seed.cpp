// The towers list rebuilt from its previous generation, as it is when its index is gone
// (support/seed_checks.h): towers sorted by place, county and dedication.
#include <cstdint>

#include "items/tower.h"
#include "support/seed_checks.h"

using namespace chimelog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckSeededList<TowerList>("towers", data, size);
    return 0;
}
