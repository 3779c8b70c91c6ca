#pragma once
// The catalogue's nodes in document order, as BuildTree takes them.
#include "conf/tree_build.h"

#include <vector>

std::vector<TConfRow> CatalogueRows();
