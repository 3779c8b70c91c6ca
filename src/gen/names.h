#pragma once
// Russian surnames and the initials of common given names and patronymics, in Windows-1251,
// each with a weight that follows how common it is.
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct TWeighted {
    std::string Text;
    uint32_t Weight = 0;
};

struct TNameBook {
    std::vector<TWeighted> Surnames; // masculine forms
    std::vector<std::string> Female; // the feminine form of each surname (often the same)
    std::vector<TWeighted> MaleInitials;
    std::vector<TWeighted> FemaleInitials;
    std::vector<TWeighted> PatronymicInitials;
};

const TNameBook& NameBook();

// Feminine form of a masculine surname: Иванов -> Иванова, Троицкий -> Троицкая; surnames
// such as Шевченко or Черных stay as they are.
std::string FeminineSurname(const std::string& masculine);

} // namespace gen
