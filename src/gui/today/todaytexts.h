#pragma once
// The words of the window "Конкурсные списки по нынешним правилам": categories, statuses,
// the columns of explain, the sentences of the tooltips. Today's records are UTF-8, and so
// are these texts (QString straight from UTF-8, not through Windows-1251, which cannot hold
// every character of a published list).
#include "today/answers.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

// A UTF-8 text of the source or of today's records.
inline QString Ru(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString Ru(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QString Ru(const std::string& utf8) {
    return Ru(std::string_view(utf8));
}

// "общий конкурс", "особая квота", "отдельная квота", "целевая квота".
QString CategoryText(today::TCategory c);
// "зачислен", "зачислен по более высокому приоритету", "не проходит", "без согласия".
QString StatusText(today::TStatus s);
// "да" or empty.
QString YesText(bool yes);

// The tooltip of a group's row about its transfers ("2 места из особой квоты переданы в общий
// конкурс"); empty when no places moved in or out of it. given: PlacesGiven of the enrolment.
QString TransfersText(const today::TData& data, const std::vector<uint32_t>& given, int32_t group);

// The captions of the grid of an applicant's applications, and the cells of one of them.
QStringList MineCaptions();
QStringList MineCells(const today::TData& data, const today::TStanding& s);
// What the row says in a sentence: where he stands, the least total, where it fails again.
QString MineSentence(const today::TData& data, const today::TStanding& s);

// The captions of the grid of those ranked above him, and the cells of one of them; the last
// says where that application ends ("уйдёт на приоритет 1 в 09.03.01:general", "без согласия").
QStringList AboveCaptions();
QStringList AboveCells(const today::TData& data, const today::TRanking& ranking,
                       const today::TAbove& a);
