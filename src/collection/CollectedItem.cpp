// Building a collection entry from a cube and reading its date back.

#include "collection/CollectedItem.h"

#include "core/Cube.h"
#include "core/Family.h"
#include "persistence/PackedDate.h"

CollectedItem CollectedItem::FromCube(const Cube& cube) {
    CollectedItem item;
    item.familyName = cube.family ? cube.family->familyName() : std::string();
    item.familyIndex = cube.familyMemberIndex;
    item._dateDiscovered = PackedDate::Pack(DateTime::Today());
    return item;
}

DateTime CollectedItem::dateDiscovered() const {
    return PackedDate::Unpack(_dateDiscovered).value_or(DateTime{});
}
