// The associations list rebuilt from its previous generation, as it is when its index is
// gone (support/seed_checks.h): entries of a byte key, sorted by name.
#include <cstdint>

#include "items/association.h"
#include "support/seed_checks.h"

using namespace chimelog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckSeededList<AssociationList>("assocs", data, size);
    return 0;
}
