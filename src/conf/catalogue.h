#pragma once
// The reference catalogue: field rules, faculty groups with specialties, plans and exam sets,
// benefits. Built into the program; read only through the store.
#include "conf/store.h"

#include <string>

// The catalogue tree (built once, lives for the whole run).
const TConfTree& Catalogue();

// Code of a specialty item text: the trimmed text before the first "-".
std::string SpecCode(const std::string& item);
// Admission plan of a specialty item of the chain; 0 when the text is no item.
int32_t SpecPlan(const std::string& item);
