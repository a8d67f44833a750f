#include "places/IndexNode.h"

#include <algorithm>

namespace pinforge::index_node {
namespace {

void setField(unsigned char* node, int slot, int which, std::string_view text) {
    unsigned char* out = node + fieldOffset(slot, which);
    std::memset(out, 0, kFieldSize);
    const size_t length = std::min<size_t>(text.size(), kFieldSize - 1);
    if (length > 0) std::memcpy(out, text.data(), length);
}

}  // namespace

void setRecord(unsigned char* node, int slot, const CityRecord& record) {
    setField(node, slot, kSearchName, record.searchName);
    setField(node, slot, kDisplayName, record.displayName);
    setField(node, slot, kCoordinate, record.coordinate);
}

void setChild(unsigned char* node, int k, std::int32_t block, std::int32_t records) {
    writeInt32(node + childOffset(k), block);
    writeInt32(node + childOffset(k) + 4, records);
}

}  // namespace pinforge::index_node
