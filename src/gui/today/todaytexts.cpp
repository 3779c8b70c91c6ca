/*
 * Puts the results of ranking and enrolment into Russian words for the window's grids, tooltips
 * and notes. Small helpers choose case endings and plural forms, and the public functions assemble
 * cells and sentences from them. Everything is computed from the arguments, with no state kept.
 * The caption lists and the cell lists are separate functions that must agree in number and order,
 * since the tables match them by position alone.
 */
#include "gui/today/todaytexts.h"

namespace {

// The form after "из" and after "в".
QString CategoryFrom(today::TCategory c) {
    // There is no default, so a compiler can warn when a new category is not handled; a value
    // outside the cases gives an empty string.
    switch (c) {
    case today::TCategory::General:
        return Ru("общего конкурса");
    case today::TCategory::Special:
        return Ru("особой квоты");
    case today::TCategory::Separate:
        return Ru("отдельной квоты");
    case today::TCategory::Target:
        return Ru("целевой квоты");
    }
    return {};
}
QString CategoryInto(today::TCategory c) {
    switch (c) {
    case today::TCategory::General:
        return Ru("общий конкурс");
    case today::TCategory::Special:
        return Ru("особую квоту");
    case today::TCategory::Separate:
        return Ru("отдельную квоту");
    case today::TCategory::Target:
        return Ru("целевую квоту");
    }
    return {};
}

// "1 место … передано", "2 места … переданы", "5 мест … переданы".
QString Places(uint32_t n) {
    const uint32_t tens = n % 100, ones = n % 10;
    const char* word = "мест";
    // Numbers ending in 11 to 14 take the general plural whatever their last digit: 12 and 112
    // give "мест", while 1 and 21 give "место" and 22 gives "места".
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            word = "место";
        else if (ones >= 2 && ones <= 4)
            word = "места";
    }
    return QString::number(n) + ' ' + Ru(word);
}
QString Passed(uint32_t n) {
    // Singular for 1, 21 and 101, but not for 11 or 111, in step with Places.
    return Ru(n % 10 == 1 && n % 100 != 11 ? "передано" : "переданы");
}

// A group named by its category, and by its programme when that is not the other's.
QString GroupFrom(const today::TGroup& g, const today::TGroup& other) {
    QString text = CategoryFrom(g.Category);
    // The programme is added only when it tells the two groups apart; within one programme the
    // category is enough.
    if (g.Program != other.Program)
        text += ' ' + Ru(g.Program);
    return text;
}
QString GroupInto(const today::TGroup& g, const today::TGroup& other) {
    QString text = CategoryInto(g.Category);
    if (g.Program != other.Program)
        text += ' ' + Ru(g.Program);
    return text;
}

// A negative number stands for "no such value" and leaves the cell blank; zero is a real value and
// is shown.
QString NumberOrEmpty(int64_t n) {
    return n < 0 ? QString() : QString::number(n);
}

} // namespace

QString CategoryText(today::TCategory c) {
    switch (c) {
    case today::TCategory::General:
        return Ru("общий конкурс");
    case today::TCategory::Special:
        return Ru("особая квота");
    case today::TCategory::Separate:
        return Ru("отдельная квота");
    case today::TCategory::Target:
        return Ru("целевая квота");
    }
    return {};
}

QString StatusText(today::TStatus s) {
    switch (s) {
    case today::TStatus::In:
        return Ru("зачислен");
    case today::TStatus::Higher:
        return Ru("зачислен по более высокому приоритету");
    case today::TStatus::Out:
        return Ru("не проходит");
    case today::TStatus::NoConsent:
        return Ru("без согласия");
    }
    return {};
}

// No is left blank, so that the rare marks stand out in a column; consent has its own "нет" in the
// list.
QString YesText(bool yes) {
    return yes ? Ru("да") : QString();
}

// given is indexed like data.Groups and holds the places each group passed on. Lines for places
// received come first, then the one for places given away; with neither, the result is empty.
QString TransfersText(const today::TData& data, const std::vector<uint32_t>& given, int32_t group) {
    const today::TGroup& g = data.Groups[size_t(group)];
    QStringList lines;
    for (size_t s = 0; s < data.Groups.size(); ++s)
        if (data.Groups[s].VacanciesTo == group && given[s] > 0)
            lines << Places(given[s]) + ' ' + Ru("из") + ' ' + GroupFrom(data.Groups[s], g) + ' ' +
                         Passed(given[s]) + ' ' + Ru("в") + ' ' + CategoryInto(g.Category);
    // A negative VacanciesTo means the group passes its places to nobody, so it must be tested
    // before it is used as an index.
    if (g.VacanciesTo >= 0 && given[size_t(group)] > 0) {
        const today::TGroup& to = data.Groups[size_t(g.VacanciesTo)];
        lines << Places(given[size_t(group)]) + ' ' + Ru("из") + ' ' + CategoryFrom(g.Category) +
                     ' ' + Passed(given[size_t(group)]) + ' ' + Ru("в") + ' ' + GroupInto(to, g);
    }
    return lines.join('\n');
}

QStringList MineCaptions() {
    return {Ru("Группа"),
            Ru("Приоритет"),
            Ru("Статус"),
            Ru("Место"),
            Ru("Место среди зачисляемых"),
            Ru("План"),
            Ru("Зачислено"),
            Ru("Последний зачисленный"),
            Ru("Его сумма"),
            Ru("Запас"),
            Ru("Выше уходят"),
            Ru("Нужна сумма"),
            Ru("Снова не проходит с")};
}

// Thirteen cells in the order of MineCaptions; a change to one list needs the same change in the
// other.
QStringList MineCells(const today::TData& data, const today::TStanding& s) {
    const today::TApplication& b = data.Applications[size_t(s.Application)];
    QString edgeCode, edgeTotal;
    // Without a last enrolled entry there is no index to follow, and both its cells stay empty.
    if (s.Edge >= 0) {
        const today::TApplication& e = data.Applications[size_t(s.Edge)];
        edgeCode = Ru(data.Applicants[size_t(e.Applicant)].Code);
        edgeTotal = QString::number(e.Total);
    }
    return {Ru(data.Groups[size_t(b.Group)].Id),
            QString::number(b.Priority),
            StatusText(s.Status),
            QString::number(s.Position),
            QString::number(s.EffectivePosition),
            QString::number(s.PlanFinal),
            QString::number(s.Count),
            edgeCode,
            edgeTotal,
            s.HasMargin ? QString::number(s.Margin) : QString(),
            QString::number(s.AboveLeaving),
            NumberOrEmpty(s.NeededTotal),
            NumberOrEmpty(s.FailsAgainAt)};
}

// Builds the row's tooltip in a fixed order: the place, those leaving above, what the status
// means, and last what a higher total would do.
QString MineSentence(const today::TData& data, const today::TStanding& s) {
    const today::TApplication& b = data.Applications[size_t(s.Application)];
    QString text = Ru("Место ") + QString::number(s.Position) + Ru(" в списке, ") +
                   QString::number(s.EffectivePosition) + Ru(" среди зачисляемых при плане ") +
                   QString::number(s.PlanFinal) + '.';
    if (s.AboveLeaving > 0)
        text += Ru(" Выше уходят: ") + QString::number(s.AboveLeaving) + '.';
    switch (s.Status) {
    case today::TStatus::In:
    case today::TStatus::Higher:
        text += s.Status == today::TStatus::In ? Ru(" Зачислен в эту группу.")
                                               : Ru(" Зачислен по более высокому приоритету.");
        // A separate flag, because a margin of 0 is a real answer and must not read as none.
        if (s.HasMargin)
            text += Ru(" Запас над последним зачисленным: ") + QString::number(s.Margin) + '.';
        break;
    case today::TStatus::Out:
        // With a total of 240 and NeededTotal 250 the sentence names both, so the gap can be seen.
        // A negative NeededTotal means that no total tried gives a place.
        if (s.NeededTotal >= 0)
            text += Ru(" Сюда или по более высокому приоритету проходит сумма от ") +
                    QString::number(s.NeededTotal) + Ru(" (сейчас ") + QString::number(b.Total) +
                    Ru(").");
        else
            text += Ru(" Ни одна сумма до 1000 не даёт места здесь или по более высокому "
                       "приоритету.");
        break;
    case today::TStatus::NoConsent:
        text += Ru(" Без согласия заявление не участвует: отметьте «С моим согласием», чтобы "
                   "увидеть, что даст согласие.");
        break;
    }
    // A higher total can lose the place again, so this is said for any status that has such a
    // total: with NeededTotal 250 and FailsAgainAt 270, the tooltip gives both bounds.
    if (s.FailsAgainAt >= 0)
        text += Ru(" С суммой ") + QString::number(s.FailsAgainAt) + Ru(" он снова не проходит.");
    else if (s.Status != today::TStatus::NoConsent &&
             (s.Status != today::TStatus::Out || s.NeededTotal >= 0))
        text += Ru(" С большей суммой место не теряется.");
    return text;
}

QStringList AboveCaptions() {
    return {Ru("Место"), Ru("Код"), Ru("Приоритет"), Ru("Статус"), Ru("Где окажется")};
}

// Five cells in the order of AboveCaptions. The last tells where the applicant ends up, read from
// the enrolled application and not from the status alone.
QStringList AboveCells(const today::TData& data, const today::TRanking& ranking,
                       const today::TAbove& a) {
    const today::TApplication& b = data.Applications[size_t(a.Application)];
    QString ends;
    // Asked first, so an entry without consent gives that reason whatever EnrolledApplication
    // holds.
    if (a.Status == today::TStatus::NoConsent) {
        ends = Ru("без согласия");
    } else if (a.EnrolledApplication < 0) {
        // This test must precede the last branch, which uses EnrolledApplication as an index.
        ends = Ru("не зачислен никуда");
    } else if (a.EnrolledApplication == a.Application) {
        ends = Ru("зачислен в эту группу");
    } else {
        // Higher, or an `out` that finds a place at a lower priority.
        const today::TApplication& e = data.Applications[size_t(a.EnrolledApplication)];
        ends = Ru("уйдёт на приоритет ") + QString::number(e.Priority) + Ru(" в ") +
               Ru(data.Groups[size_t(e.Group)].Id);
    }
    return {QString::number(ranking.Position[size_t(a.Application)]),
            Ru(data.Applicants[size_t(b.Applicant)].Code), QString::number(b.Priority),
            StatusText(a.Status), ends};
}
