/*
 * Turns fixed tables of field rules, specialties, benefits and exam sets into one flat list of
 * rows, each with a depth, a kind and a text, from which BuildTree makes the tree. The parts are
 * appended in turn to a shared TRows, and a row belongs to the nearest earlier row one level up,
 * so moving a call or a loop rehangs the rows it writes. Link rows hold paths that join the parts:
 * fields to lists, groups to the next group, specialties to their exam sets. A walk that follows a
 * link leaves the list it was in, so the order of siblings is part of the data.
 */
#include "conf/catalogue_rows.h"

#include "conf/names.h"
#include "text/cp1251.h"

#include <iterator>
#include <string>

namespace {

// Node kinds as the catalogue uses them.
enum : int {
    // Kinds below kLabel count as values in the store: FirstValue and NextValue return them and
    // pass over the rest. The numbers must agree with the constants in store.cpp and
    // catalogue.cpp.
    kPlain = 0,
    kKey = 1,
    kGroup = 2,
    kDefault = 3,
    kList = 4,
    kLabel = 5,
    kLink = 6,
    kLevel = 7,
    kChars = 8,
    kMin = 10,
    kMax = 11, // also the admission plan under a specialty item
};

class TRows {
public:
    // The depth may exceed that of the row before by one at most, which BuildTree asserts; it may
    // fall by several levels at once.
    void Add(int depth, int kind, const std::string& text) { Rows.push_back({depth, kind, text}); }
    std::vector<TConfRow> Rows;
};

void AddSystem(TRows& r) {
    r.Add(0, kPlain, W("Система"));
    r.Add(1, kKey, W("ПК"));
    r.Add(2, kDefault, "0");
    // A setting's value is the first child of its key, so ValueInt on the path "Система%Размер"
    // gives 3.
    r.Add(1, kKey, W("Размер"));
    r.Add(2, kDefault, "3");
    r.Add(1, kKey, W("Пользователи"));
    r.Add(2, kDefault, W("Иванов И.И."));
    r.Add(3, kDefault, "1");
    r.Add(1, kGroup, W("БД"));
    r.Add(2, kDefault, "abitron.mdb");
    r.Add(1, kKey, W("Разделитель"));
    r.Add(2, kDefault, "%");
    r.Add(1, kKey, W("ЦветОшибка"));
    r.Add(2, kDefault, "8454143");
}

struct TExamField {
    const char* Name;
    const char* Label; // UTF-8
    const char* Min;
};

// Writes one row per form control at depth 1 and its rules below it. FillFieldBox looks a control
// up under this root by its component name, so the texts at depth 1 must match those names
// exactly. Labels and rule parts are no values and stay out of the box.
void AddFields(TRows& r, const TCatalogueNames& n) {
    // Lists the catalogue does not hold: a walk ends at these links.
    const std::string names = n.Reference + Sep + W("Имена");
    const std::string patronymics = n.Reference + Sep + W("Отчества");
    const std::string letters = "& -";
    const std::string digits = "%";
    const std::string required = "3";

    r.Add(0, kPlain, n.Fields);
    r.Add(1, kDefault, "i1A2n");
    r.Add(2, kLabel, W("РегНомер"));
    r.Add(3, kLevel, required);

    r.Add(1, kDefault, "e101a");
    r.Add(2, kLabel, W("Фамилия"));
    r.Add(2, kChars, letters);
    r.Add(2, kLevel, required);
    r.Add(1, kDefault, "e102i");
    r.Add(2, kLabel, W("Имя"));
    r.Add(2, kChars, letters);
    r.Add(2, kLevel, required);
    // Following this link finds no section and ends the walk, so the rules a walk must reach stand
    // before it.
    r.Add(2, kLink, names);
    r.Add(1, kDefault, "e103i");
    r.Add(2, kLabel, W("Отчество"));
    r.Add(2, kChars, letters);
    r.Add(2, kLevel, required);
    r.Add(2, kLink, patronymics);

    const std::string faculty = W("Факультет");
    for (int row = 1; row <= 5; ++row) {
        // Rows 1 to 5 give "c116i" to "c120i"; the specialty fields below run from "c121r" to
        // "c125r".
        r.Add(1, kDefault, "c1" + std::to_string(15 + row) + "i");
        r.Add(2, kLabel, faculty + std::to_string(row));
        // A path leads to the children of its last node, so this box gets the names of the groups,
        // not the specialties inside them.
        r.Add(2, kLink, n.SpecialtiesPath);
    }
    const std::string specialty = W("Специальность");
    for (int row = 1; row <= 5; ++row) {
        r.Add(1, kDefault, "c1" + std::to_string(20 + row) + "r");
        r.Add(2, kLabel, specialty + std::to_string(row));
        // Leads to the items of the first group; the link that closes each group but the last
        // carries the walk on, so the list covers all the specialties as long as links are
        // followed.
        r.Add(2, kLink, n.ChainPath);
        // Stands after the link, so no walk reaches it.
        if (row == 1)
            r.Add(2, kLevel, "2");
    }

    static const TExamField exams[] = {
        {"e140n", "Математика-ЕГЭ", "21"},        {"e143n", "Физика-ЕГЭ", "32"},
        {"e146n", "Информатика и ИКТ-ЕГЭ", "36"}, {"e149n", "История-ЕГЭ", "30"},
        {"e152n", "Обществознание-ЕГЭ", "39"},    {"e155n", "Рисунок-ЕГЭ", "40"},
        {"e158n", "Русский язык-ЕГЭ", "37"},      {"e161n", "Иностранный язык-ЕГЭ", "20"},
    };
    for (const TExamField& e : exams) {
        r.Add(1, kDefault, e.Name);
        r.Add(2, kLabel, W(e.Label));
        r.Add(2, kLevel, "1%3");
        r.Add(2, kChars, digits);
        r.Add(2, kMin, e.Min);
        r.Add(2, kMax, "100");
    }
    r.Add(2, kPlain, ""); // the last exam field ends with an empty node

    r.Add(1, kDefault, "c171i");
    r.Add(2, kLabel, W("АттестатКопия"));
    // Both texts are values and fill the box; FillItems selects the one of kind kDefault, here
    // Original.
    r.Add(2, kDefault, CatalogueNames().Original);
    r.Add(2, kGroup, CatalogueNames().Copy);

    static const char* const marks[][2] = {
        {"e174n", "Аттестат5"}, {"e175n", "Аттестат4"}, {"e176n", "Аттестат3"}};
    for (const auto& m : marks) {
        r.Add(1, kDefault, m[0]);
        r.Add(2, kLabel, W(m[1]));
        r.Add(2, kChars, digits);
        r.Add(2, kLevel, required);
    }

    r.Add(1, kDefault, "c185i");
    r.Add(2, kLabel, W("Льгота"));
    // The box takes its items through the link, and its selection too, since the benefit list
    // marks its first entry kDefault.
    r.Add(2, kLink, n.BenefitsPath);

    // An empty text counts as a value here, and NextValue also returns an empty text at the end of
    // a list, so a loop that stops on empty text stops at this node.
    r.Add(1, kPlain, "");
}

// Exam sets, in the order of their section; a set's number is its position from 1.
struct TExamSet {
    const char* Name; // UTF-8
    // Names of exam fields from AddFields, joined by "+".
    const char* Exams;
};
constexpr TExamSet kSets[] = {
    {"МатФизРус", "e140n+e143n+e158n"}, {"МатИнфРус", "e140n+e146n+e158n"},
    {"ИстИноРус", "e149n+e161n+e158n"}, {"МатОбщРус", "e140n+e152n+e158n"},
    {"МатИноРус", "e140n+e161n+e158n"}, {"ОбщМатРус", "e152n+e140n+e158n"},
    {"ОбщИстРус", "e152n+e149n+e158n"}, {"МатФизРусРис", "e140n+e143n+e158n+e155n"},
    {"МатФиз", "e140n+e143n"},
};
// Indexes into kSets, so both must keep the same order. They count from 0 while the tree numbers
// the sets from 1: FizRis is 7 here and its set has number 8.
enum TSet : int { FizRus, InfRus, IstIno, ObshRus, InoRus, ObshMat, ObshIst, FizRis, Fiz };

// Faculty groups, in the order of their section.
// The first group's name is the chain's start, kept with the section names.
constexpr const char* kGroups[] = {nullptr, "ИФФ", "ЭЭФ",  "ЭМФ",  "ИВТФ",
                                   "ФЭУ",   "УВЦ", "Цел.", "Сокр."};
// Indexes into kGroups, in the same order; the values also decide the order of the groups in the
// chain.
enum TGroup : int { TEF, IFF, EEF, EMF, IVTF, FEU, UVC, Cel, Sokr };

struct TItem {
    // The group the item is listed under, which may differ from Faculty: "140106 УВЦ" stands in
    // the UVC group but carries the name of TEF.
    TGroup Group;
    // Must be unique, since SpecPlan finds an item by its whole text and stops at the first match.
    // The part before the first "-" is the code, so "140106" and "140106 УВЦ" are two codes.
    const char* Text; // UTF-8
    int Plan;
    TGroup Faculty; // the faculty that teaches it, by its group's name
    TSet Exams;
};

// In chain order: the dataset numbers the specialties by these positions.
constexpr TItem kItems[] = {
    {TEF, "140101 - Тепловые электрические станции", 45, TEF, FizRus},
    {TEF, "140103 - Технология воды и топлива на ТЭС и АЭС", 25, TEF, FizRus},
    {TEF, "140104 - Промышленная теплоэнергетика", 20, TEF, FizRus},
    {TEF, "140106 - Энергообеспечение предприятий", 15, TEF, FizRus},
    {TEF, "140503 - Газотурбинные, паротурбинные установки и двигатели", 15, TEF, FizRus},
    {TEF, "220301 - Автоматизация технологических процессов и производств (по отраслям)", 29, TEF,
     FizRus},
    {IFF, "140105 - Энергетика теплотехнологий", 30, IFF, FizRus},
    {IFF, "140404 - Атомные электрические станции и установки", 31, IFF, FizRus},
    {IFF, "280101 - Безопасность жизнедеятельности в техносфере", 14, IFF, FizRus},
    {EEF, "140201 - Высоковольтная электроэнергетика и электротехника", 8, EEF, FizRus},
    {EEF, "140204 - Электрические станции", 30, EEF, FizRus},
    {EEF, "140205 - Электроэнергетические системы и сети", 33, EEF, FizRus},
    {EEF, "140211 - Электроснабжение", 32, EEF, FizRus},
    {EEF, "140605 - Электротехнологические установки и системы", 5, EEF, FizRus},
    {EEF, "140203 - Релейная защита и автоматизация электроэнергетических систем", 28, EEF, FizRus},
    {EEF, "140200 - Электроэнергетика", 10, EEF, FizRus},
    {EMF, "261001 - Технология художественной обработки материалов", 10, EMF, FizRis},
    {EMF, "010901 - Механика", 10, EMF, FizRus},
    {EMF, "151001 - Технология машиностроения", 11, EMF, FizRus},
    {EMF, "140601 - Электромеханика", 19, EMF, FizRus},
    {EMF, "140604 - Электропривод и автоматика промышленных установок и технологических комплексов",
     22, EMF, FizRus},
    {EMF, "210106 - Промышленная электроника", 20, EMF, FizRus},
    {EMF, "220200 - Автоматизация и управление", 12, EMF, FizRus},
    {EMF,
     "140600.1 - Компьютерное моделирование, расчет и конструирование электромеханических "
     "устройств",
     8, EMF, FizRus},
    {EMF,
     "140600.2 - Электропривод и автоматика промышленных установок и технологических комплексов", 7,
     EMF, FizRus},
    {IVTF, "032001 - Документоведение и документационное обеспечение управления", 4, IVTF, IstIno},
    {IVTF, "010501 - Прикладная математика и информатика", 10, IVTF, InfRus},
    {IVTF, "080801 - Прикладная информатика (по областям)", 7, IVTF, ObshRus},
    {IVTF, "220201 - Управление и информатика в технических системах", 23, IVTF, FizRus},
    {IVTF, "230105 - Программное обеспечение вычислительной техники и автоматизированных систем",
     19, IVTF, InfRus},
    {IVTF, "230100 - Информатика и вычислительная техника", 24, IVTF, InfRus},
    {FEU, "040201 - Социология", 10, FEU, ObshMat},
    {FEU, "030602 - Связи с общественностью", 10, FEU, ObshIst},
    {FEU, "080502 - Экономика и управление на предприятии (по отраслям)", 15, FEU, InoRus},
    {FEU, "080507 - Менеджмент организации", 11, FEU, InoRus},
    {FEU, "080111 - Маркетинг", 9, FEU, InoRus},
    {UVC, "140106 УВЦ - Энергообеспечение предприятий", 10, TEF, FizRus},
    {UVC, "220301 УВЦ - Автоматизация технологических процессов и производств (по отраслям)", 5,
     TEF, FizRus},
    {UVC, "140201 УВЦ - Высоковольтная электроэнергетика и электротехника", 7, EEF, FizRus},
    {UVC, "140203 УВЦ - Релейная защита и автоматизация электроэнергетических систем", 8, EEF,
     FizRus},
    {UVC, "210106 УВЦ - Промышленная электроника", 7, EMF, FizRus},
    {UVC, "230105 УВЦ - Программное обеспечение вычислительной техники и автоматизированных систем",
     8, IVTF, InfRus},
    {Cel, "140404 Цел. - Атомные электрические станции и установки", 4, IFF, FizRus},
    {Sokr, "140201 Сокр. - Высоковольтная электроэнергетика и электротехника", 5, EEF, Fiz},
    {Sokr, "140605 Сокр. - Электротехнологические установки и системы", 5, EEF, Fiz},
    {Sokr, "151001 Сокр. - Технология машиностроения", 12, EMF, Fiz},
};

// Writes the groups at depth 2, their items at depth 3 and each item's plan, faculty and exam link
// at depth 4.
void AddSpecialties(TRows& r, const TCatalogueNames& n) {
    const std::string exams = n.ExamsPath + Sep;
    r.Add(1, kList, n.Specialties);
    constexpr int groupCount = static_cast<int>(std::size(kGroups));
    std::string groups[groupCount];
    // The first entry of kGroups is null, so its name comes from the shared names and the loop
    // below starts at 1.
    groups[TEF] = n.FirstGroup;
    for (int g = 1; g < groupCount; ++g)
        groups[g] = W(kGroups[g]);
    // The last group gets no closing link, so the chain ends there instead of running in a circle.
    for (int g = 0; g < groupCount; ++g) {
        r.Add(2, kGroup, groups[g]);
        // Picks out the group's items in table order. Positions in kItems equal positions in the
        // chain only while the items of a group stand together and the groups follow TGroup; an
        // item placed elsewhere would still be written under its own group.
        for (const TItem& item : kItems) {
            if (item.Group != g)
                continue;
            r.Add(3, kGroup, W(item.Text));
            // The plan and the faculty come before the link, because a walk that follows links
            // would never get to them after it.
            r.Add(4, kMax, std::to_string(item.Plan));
            r.Add(4, kLabel, groups[item.Faculty]);
            // Leads to the children of the exam set: FirstValue on an item's path skips the plan
            // and the label, follows this link and returns a text such as "e140n+e143n+e158n".
            r.Add(4, kLink, exams + W(kSets[item.Exams].Name));
        }
        // Chains the groups into one list of all specialties.
        if (g + 1 < groupCount)
            r.Add(3, kLink, n.SpecialtiesPath + Sep + groups[g + 1]);
    }
}

// The root row must come first, as the sections that follow, those of AddSpecialties included,
// hang under it at depth 1.
void AddReference(TRows& r, const TCatalogueNames& n) {
    r.Add(0, kPlain, n.Reference);
    AddSpecialties(r, n);

    r.Add(1, kList, n.Subjects);
    for (const char* subject : {"Математика", "Физика", "Информатика и ИКТ", "История",
                                "Обществознание", "Рисунок", "Русский язык", "Иностранный язык"})
        r.Add(2, kDefault, W(subject));

    struct TBenefit {
        const char* Name;
        // The benefit's own number, not a node kind.
        int Kind;
    };
    static const TBenefit benefits[] = {
        {"Нет", 0},
        {"Победитель Всероссийской олимпиады", 3},
        {"Победитель по математике и физике", 3},
        {"Победитель или призёр олимпиады ПАЛВИС", 1},
        {"Сирота", 2},
        {"Ребенок-инвалид", 2},
        {"Один родитель инвалид I гр.", 2},
        {"Чернобылец", 1},
        {"Ребенок погибшего военнослужащего", 1},
        {"Военнослужащий-контрактник более 15 лет", 3},
        {"Военнослужащий-контрактник более 3 лет", 2},
        {"Уволенный с военной службы", 1},
        {"Инвалид 1 или 2 группы", 2},
    };
    r.Add(1, kList, n.Benefits);
    for (const TBenefit& b : benefits) {
        // "Нет" is the default of the list.
        r.Add(2, &b == benefits ? kDefault : kGroup, W(b.Name));
        // Makes the number the first value under the benefit's name, so ValueInt on the path of
        // "Сирота" gives 2.
        r.Add(3, kDefault, std::to_string(b.Kind));
    }

    r.Add(1, kList, n.Exams);
    int number = 0;
    for (const TExamSet& set : kSets) {
        r.Add(2, kDefault, W(set.Name));
        // The exam list stands before the number, so FirstValue on the set's path returns the
        // list; the number is told apart by its kind, kKey.
        r.Add(3, kDefault, set.Exams);
        r.Add(3, kKey, std::to_string(++number));
    }
}

} // namespace

std::vector<TConfRow> CatalogueRows() {
    const TCatalogueNames& n = CatalogueNames();
    TRows r;
    AddSystem(r);
    AddFields(r, n);
    AddReference(r, n);
    // A member is not moved out by a plain return, so the move spares a copy of all the rows.
    return std::move(r.Rows);
}
