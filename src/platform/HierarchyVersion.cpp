#include "platform/HierarchyVersion.h"

namespace platform {

namespace {
std::uint64_t version = 1;
}  // namespace

std::uint64_t hierarchyVersion() { return version; }
void noteHierarchyChange() { ++version; }

}  // namespace platform
