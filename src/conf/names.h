#pragma once
// Names of the catalogue's roots and sections and the paths of the lists the program reads,
// so that each is written once.
#include <string>

struct TCatalogueNames {
    std::string Fields;      // root of the field rules, one node per form control
    std::string Reference;   // root of the reference lists
    std::string Specialties; // sections under Reference
    std::string Subjects;
    std::string Benefits;
    std::string Exams;
    std::string FirstGroup; // the faculty group the chain of specialties starts with
    std::string Original;   // the two kinds of education document
    std::string Copy;

    std::string SpecialtiesPath; // the nine faculty groups
    std::string ChainPath;       // every specialty item, the groups chained by their links
    std::string BenefitsPath;    // benefit names, each with its benefit kind
    std::string ExamsPath;       // exam sets, each with its exam list
};

// Built on first use with the separator in force (Sep).
const TCatalogueNames& CatalogueNames();
