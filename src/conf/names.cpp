/*
 * Composes the section names and, from them and Sep, the list paths, once; a later change of Sep
 * does not reach them.
 */
#include "conf/names.h"

#include "conf/store.h"
#include "text/cp1251.h"

namespace {

TCatalogueNames Make() {
    TCatalogueNames n;
    n.Fields = W("Поля");
    n.Reference = W("Справочники");
    n.Specialties = W("Специальности");
    n.Subjects = W("Предметы");
    n.Benefits = W("Льготы");
    n.Exams = W("Экзамены");
    n.FirstGroup = W("ТЭФ");
    n.Original = W("Оригинал");
    n.Copy = W("Копия");
    // Built from the names assigned above, so the order matters; ChainPath becomes
    // "Справочники%Специальности%ТЭФ".
    n.SpecialtiesPath = n.Reference + Sep + n.Specialties;
    n.ChainPath = n.SpecialtiesPath + Sep + n.FirstGroup;
    n.BenefitsPath = n.Reference + Sep + n.Benefits;
    n.ExamsPath = n.Reference + Sep + n.Exams;
    return n;
}

} // namespace

const TCatalogueNames& CatalogueNames() {
    static const TCatalogueNames names = Make();
    return names;
}
