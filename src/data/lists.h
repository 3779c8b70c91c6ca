#pragma once
// The specialty lists MC, one for each specialty of the catalogue chain that has places.
#include <string>
#include <vector>

// Item texts of the specialties that get a list, in chain order: the walk from the group
// "ТЭФ" with links followed, every value node whose plan is not 0 in its low 16 bits.
std::vector<std::string> ChainItems();

// Rebuilds MC from the chain: one list per item of ChainItems, with its Code and Plan,
// Count 0 and Plan slots of -1. Returns the item texts in the order of MC.
std::vector<std::string> CreateLists();
