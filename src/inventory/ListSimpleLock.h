#pragma once
// The level locks of the inventory, read from config/ListSimpleLock.json (ConfigAssets::SimpleLocks()).
#include <string>
#include <vector>

#include "inventory/SimpleLock.h"

struct ListSimpleLock {
    std::vector<SimpleLock> simpleLocks;

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    static ListSimpleLock BuiltIn();

    template <class V> void Visit(V& v) { v("simpleLocks", simpleLocks); }
};
